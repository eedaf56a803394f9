/*
 * Draws a page by fetching its lines from the layout and passing a pen down them, from the header
 * through the text to the footer. The lines come from broken chunks of text, which the caller
 * supplies for printing. Otherwise they come from a walk with worker threads while pages are drawn
 * in turn, or from a small store of recent chunks. Before either is used, the chunks are compared
 * with the layout's, and what was built from older ones is dropped.
 */
#include "printing/PrintPageDrawing.h"

#include "printing/PrintGlobals.h"
#include "printing/PrintLinesAhead.h"
#include "printing/PrintMeasure.h"
#include "settings/GlobalsModuleSettings.h"

#include <QPainter>

#include <algorithm>

namespace {

const QString kCentreMarker = QStringLiteral("<C>");

// Chunks broken again for pages drawn one at a time, kept for the pages
// around them.
constexpr int kDrawnChunks = 4;

// Draws a run stretch by stretch between its tabs, at the tab stops its
// width was measured with; a run without tabs needs no measuring.
void drawText(QPainter& g, int x, int y, QStringView s)
{
    if (!s.contains(QChar(9))) {
        if (!s.isEmpty())
            g.drawText(x, y, s.toString());
        return;
    }
    // Offsets are relative to the start of this run, so x is added to each; empty stretches
    // between adjacent tabs draw nothing but still move the next one on.
    PrintMeasure::forFont(g.font()).forEachStretch(s, [&g, x, y](QStringView stretch, int at) {
        if (!stretch.isEmpty())
            g.drawText(x + at, y, stretch.toString());
    });
}

} // namespace

PrintPageDrawing::PrintPageDrawing(const PrintLayout& layout) : m_layout(layout), m_headFoot(layout)
{
}

PrintPageDrawing::~PrintPageDrawing() = default;

void PrintPageDrawing::drawLine(QPainter& g, std::span<const PrintLineBreaks::Piece> pieces,
                                QPoint& pen) const
{
    const QString& text = PrintGlobals::gTheText;
    const PrintStyleBank& styles = m_layout.styles;
    // The first piece that begins with the marker centres the whole line, even when other pieces
    // stand before it.
    const auto centred = std::find_if(pieces.begin(), pieces.end(), [&text](const auto& piece) {
        return piece.textIn(text).left(3).compare(kCentreMarker, Qt::CaseInsensitive) == 0;
    });
    // The marker is cut only from the piece that was found, and both measuring and drawing go
    // through here, so the centring ignores its width.
    const auto shown = [&](auto piece) {
        return piece->textIn(text).mid(piece == centred ? kCentreMarker.size() : 0);
    };
    int left = m_layout.leftMargin;
    if (centred != pieces.end()) {
        int width = 0;
        for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
            // The style must be set before measuring, because myStringWidth reads the painter's
            // current font.
            styles.setRunStyle(g, piece->run);
            width += myStringWidth(g, shown(piece));
        }
        left = (m_layout.pageWidth - width) / 2 + m_layout.leftMargin;
    }
    // The tallest piece sets one baseline for the whole line, measured down from the previous
    // baseline, or from the top margin for the first line.
    const int baseline = int(pen.y() + styles.getMaxPointSize(pieces) * PrintGlobals::gTheLeading);
    for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
        styles.setRunStyle(g, piece->run);
        drawText(g, left, baseline, shown(piece));
        if (piece + 1 != pieces.end())
            left += myStringWidth(g, shown(piece));
    }
    // The pen is left at the start of the last piece, not its end, as that piece's width is never
    // added.
    pen = QPoint(left, baseline);
}

int PrintPageDrawing::myStringWidth(const QPainter& g, QStringView s)
{
    return PrintMeasure::forFont(g.font()).width(s);
}

// It does not yield: a page turned while one is drawn would need a second
// painter on the same picture.
void PrintPageDrawing::paintPage(QPainter& g, int page, bool header, bool footer)
{
    const PrintLayout& l = m_layout;
    g.fillRect(QRect(0, 0, l.leftMargin + l.pageWidth + l.rightMargin,
                     l.topMargin + l.pageHeight + l.bottomMargin),
               Qt::white);
    const QString section = l.sectionList.value(page);
    QPoint pen(l.leftMargin, l.topMargin);
    if (header && !PrintHeadFoot::textOf(0).isEmpty())
        m_headFoot.drawHeader(g, page, section, pen);
    // The header shares the pen, so its height is put back and the text starts at the top margin
    // whatever the header drew.
    pen.setY(l.topMargin);
    const PrintPageLines lines = linesOf(page);
    for (int i = 1; i <= lines.lineCount(); ++i)
        drawLine(g, lines.line(i), pen);
    if (footer && !PrintHeadFoot::textOf(1).isEmpty())
        m_headFoot.drawFooter(g, page, section, pen);
}

// Unlike paintPage, this fills no background, takes the header and footer choices from the
// settings and leaves the drawing's own chunk stores untouched.
void PrintPageDrawing::drawPrintedPage(QPainter& g, int page, const ChunkSource& chunkOf) const
{
    const PrintLayout& l = m_layout;
    QPoint pen(l.leftMargin, l.topMargin);
    if (GlobalsModule::gUseHeader && !PrintHeadFoot::textOf(0).isEmpty())
        m_headFoot.drawHeader(g, page, l.sectionList.value(page), pen);
    pen.setY(l.topMargin);
    const PrintPageLines lines = l.linesOf(page, chunkOf);
    for (int line = 1; line <= lines.lineCount(); ++line)
        drawLine(g, lines.line(line), pen);
    // After the last page, the section in force is where the layout ended.
    if (GlobalsModule::gUseFooter && !PrintHeadFoot::textOf(1).isEmpty())
        m_headFoot.drawFooter(
            g, page, page + 1 < l.sectionList.size() ? l.sectionList[page + 1] : l.defaultSection,
            pen);
}

PrintPageLines PrintPageDrawing::linesOf(int page)
{
    return m_layout.linesOf(
        page, [this](int chunk) -> const PrintChunks::Broken& { return drawnChunk(chunk); });
}

const PrintChunks::Broken& PrintPageDrawing::drawnChunk(int chunk)
{
    followLayout();
    // The walk goes forward only, so while it exists pages must be asked for in order, from the
    // one it was started at.
    if (m_drawAhead)
        return m_drawAhead->chunk(chunk);
    for (const auto& [number, broken] : std::as_const(m_drawnChunks))
        if (number == chunk)
            return *broken;
    if (!m_drawMeasures)
        m_drawMeasures = std::make_unique<PrintChunks::Measures>(*m_chunks, false);
    // The shared pointer keeps the broken chunk at one address while the list shifts, so the
    // reference handed out lasts until its entry is dropped.
    m_drawnChunks.prepend({chunk, std::make_shared<const PrintChunks::Broken>(
                                      m_chunks->broken(chunk, *m_drawMeasures))});
    // The entry broken longest ago goes first, since finding a chunk does not move it forward: a
    // fifth chunk pushes out the first.
    if (m_drawnChunks.size() > kDrawnChunks)
        m_drawnChunks.removeLast();
    return *m_drawnChunks.first().second;
}

void PrintPageDrawing::drawInTurn(int page)
{
    followLayout();
    // A walk already under way is kept, whatever page is given. A new one starts at the chunk
    // holding the page's first segment, so the workers skip the text before it.
    if (!m_drawAhead && m_chunks && m_chunks->count() > 0 && page < m_layout.pages.size())
        m_drawAhead = std::make_unique<PrintLinesAhead>(
            m_chunks, qMax(0, m_chunks->chunkOf(m_layout.pages[page].start.segment)));
}

void PrintPageDrawing::endDrawingInTurn()
{
    // This waits for workers still breaking a chunk; later pages use the kept chunks again.
    m_drawAhead.reset();
}

// A new layout has chunks of its own: those broken from the last are stale.
void PrintPageDrawing::followLayout()
{
    if (m_chunks == m_layout.chunks())
        return;
    // All three were made from the old chunks, so they go before m_chunks is replaced. A walk in
    // turn ends here too, and drawInTurn has to be called again to start another.
    m_drawAhead.reset();
    m_drawnChunks.clear();
    m_drawMeasures.reset();
    m_chunks = m_layout.chunks();
}
