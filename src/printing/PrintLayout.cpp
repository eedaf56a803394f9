#include "printing/PrintLayout.h"

#include "framework/ProgressSink.h"
#include "framework/SeamsCore.h"
#include "printing/PrintGlobals.h"
#include "printing/PrintLinesAhead.h"
#include "printing/PrintMeasure.h"
#include "settings/GlobalsModuleSettings.h"

#include <QHash>
#include <QPainter>

#include <utility>

namespace {

// Fewer characters than this lay out too soon for a progress window.
constexpr qsizetype kProgressChars = 24000;

} // namespace

PrintLayout::PrintLayout() = default;

PrintLayout::~PrintLayout() = default;

void PrintLayout::addPage()
{
    ++currentPage;
    pages.resize(currentPage + 1);
    sectionList.resize(currentPage + 1);
    sectionList[currentPage] = defaultSection;
    pages[currentPage].start = m_place;
    currentLine = 0;
    y = topMargin;
    x = leftMargin;
    if (doProgress && GlobalsModule::gPrintPreview)
        stepProgress(QStringLiteral("Page ") + QString::number(currentPage));
}

void PrintLayout::addLine()
{
    ++currentLine;
    currentSnippet = 0;
    m_lineHeight = 0;
    x = leftMargin;
}

// The piece goes on the current line, in the style of its run: the model
// keeps no more of it than the line's height so far.
void PrintLayout::addSnippet(const PrintLineBreaks::Piece& piece)
{
    ++currentSnippet;
    m_lineHeight = qMax(m_lineHeight, styles.STSize.value(piece.run));
}

QString PrintLayout::wrapText(const QPainter& g, QStringView s) const
{
    PrintMeasure& measure = PrintMeasure::forFont(g.font());
    return PrintLineBreaks::lineOf(
        s, PrintLineBreaks::overflowAt(measure, s, leftMargin + pageWidth - x, nullptr));
}

void PrintLayout::buildDoc()
{
    QImage canvas(1, 1, kPictureFormat);
    QPainter g(&canvas);
    startPaging();
    startProgress(QStringLiteral("Building Preview..."), PrintGlobals::gTheText.size());
    beginLayout(g, false);
    m_laidOut = layoutSegments(true, [] { return false; });
    stopProgress();
    m_completePages = totalPages = currentPage;
    currentPage = 1;
}

void PrintLayout::startSteppedLayout(QPainter& g, bool keepChunks)
{
    startPaging();
    beginLayout(g, keepChunks);
    m_laidOut = false;
    m_completePages = 0;
}

void PrintLayout::startPreviewLayout()
{
    QImage canvas(1, 1, kPictureFormat);
    QPainter g(&canvas);
    startSteppedLayout(g);
}

int PrintLayout::continueLayout(const std::function<bool()>& enough)
{
    if (m_laidOut)
        return m_completePages;
    m_laidOut = layoutSegments(false, enough);
    // Until the end, the page being laid out is not yet complete.
    m_completePages = m_laidOut ? currentPage : currentPage - 1;
    return m_completePages;
}

void PrintLayout::startPaging()
{
    progValue = 0;
    styles.buildStyleBank2();
    m_place = PrintPagePosition();
    currentPage = 0;
    x = leftMargin;
    y = topMargin;
    addPage();
    addLine();
    doProgress = false;
}

void PrintLayout::beginLayout(QPainter& g, bool keepChunks)
{
    m_keepChunks = keepChunks;
    m_laidOutChunks.clear();
    m_chunks = chunksOf(g);
    m_ahead = std::make_unique<PrintLinesAhead>(m_chunks);
    m_nextSegment = 0;
}

// Lays out segments until `enough` answers true before one, or the text
// ends; answers whether it ended. The full layout yields after each run.
// Each page keeps where it began, to build its lines from when drawn.
bool PrintLayout::layoutSegments(bool yield, const std::function<bool()>& enough)
{
    for (; m_nextSegment < m_chunks->segmentCount(); ++m_nextSegment) {
        if (enough())
            return false;
        const int chunk = m_chunks->chunkOf(m_nextSegment);
        const PrintChunks::Broken& broken = m_ahead->chunk(chunk);
        // A worker breaks its chunks again; the others are kept for it.
        if (m_keepChunks && chunk == m_laidOutChunks.size())
            m_laidOutChunks.append(m_chunks->forWorkers(chunk) ? PrintChunks::Broken() : broken);
        const int index = m_nextSegment - m_chunks->firstSegment(chunk);
        const PrintLineBreaks::Segment& segment = broken.segments.at(index);
        int piece = 0;
        for (const PrintLineBreaks::Piece& each : broken.piecesOf(index)) {
            m_place = {m_nextSegment, piece++};
            placePiece(each);
        }
        m_place = {m_nextSegment, piece};
        if (segment.endsLine)
            endLine();
        m_place = {m_nextSegment + 1, 0};
        checkPage();
        if (segment.endsRun && yield)
            Seams::doEvents();
    }
    m_ahead.reset();
    m_nextSegment = 0;
    return true;
}

qsizetype PrintLayout::layoutPosition()
{
    if (!m_ahead || m_nextSegment >= m_chunks->segmentCount())
        return PrintGlobals::gTheText.size();
    const int chunk = m_chunks->chunkOf(m_nextSegment);
    const int index = m_nextSegment - m_chunks->firstSegment(chunk);
    return m_ahead->chunk(chunk).segments.at(index).start;
}

void PrintLayout::startProgress(const QString& title, qsizetype chars)
{
    doProgress = chars > kProgressChars;
    if (!doProgress)
        return;
    progValue = int(chars / 900);
    ProgressSink::current().startProgress(title, QString(), progValue);
    progValue = 0;
    m_progressSteps = 0;
    m_progressShownAt = -1;
}

// Redrawing the progress window for every page took longer than laying the
// page out.
void PrintLayout::stepProgress(const QString& label)
{
    ++m_progressSteps;
    const qint64 now = Seams::microseconds();
    if (m_progressShownAt >= 0 && now - m_progressShownAt < 50000)
        return;
    m_progressShownAt = now;
    ProgressSink::current().updateProgress(label, std::exchange(m_progressSteps, 0));
}

void PrintLayout::stopProgress()
{
    if (doProgress)
        ProgressSink::current().stopProgress();
    doProgress = false;
}

// The page's chunks broken again, and its pieces, from where it begins to
// where the next page does, put on lines as the layout put them.
PrintPageLines PrintLayout::linesOf(int page, const ChunkSource& chunkOf) const
{
    PrintPageLines lines;
    lines.addLine();
    if (!m_chunks || page < 1 || page >= pages.size())
        return lines;
    const int segments = m_chunks->segmentCount();
    const PrintPagePosition start = pages[page].start;
    const PrintPagePosition stop =
        page + 1 < pages.size() ? pages[page + 1].start : PrintPagePosition{segments, 0};
    for (int segment = start.segment; segment < segments; ++segment) {
        const int chunk = m_chunks->chunkOf(segment);
        const PrintChunks::Broken& broken = chunkOf(chunk);
        const int index = segment - m_chunks->firstSegment(chunk);
        const std::span<const PrintLineBreaks::Piece> pieces = broken.piecesOf(index);
        for (int piece = segment == start.segment ? start.piece : 0;; ++piece) {
            if (stop.sameAs(segment, piece))
                return lines;
            if (piece == int(pieces.size()))
                break;
            lines.addPiece(pieces[piece]);
            if (pieces[piece].endsLine)
                lines.addLine();
        }
        if (broken.segments.at(index).endsLine)
            lines.addLine();
    }
    return lines;
}

QList<PrintChunks::Broken> PrintLayout::takeLaidOutChunks()
{
    return std::exchange(m_laidOutChunks, {});
}

// The chunks of this layout: the print text and the fonts of its runs, as
// the painter has them.
std::shared_ptr<const PrintChunks> PrintLayout::chunksOf(QPainter& g) const
{
    PrintChunks::Plan plan;
    plan.text = PrintGlobals::gTheText;
    plan.runStarts = styles.STStartChar;
    plan.lineStart = leftMargin;
    plan.lineEnd = leftMargin + pageWidth;
    QHash<QFont, int> known;
    plan.runFonts.append(-1);
    for (int run = 1; run < styles.STStartChar.size(); ++run) {
        styles.setRunStyle(g, run);
        const QFont font = g.font();
        if (!known.contains(font)) {
            known.insert(font, int(plan.fonts.size()));
            plan.fonts.append(font);
        }
        plan.runFonts.append(known.value(font));
    }
    return std::make_shared<const PrintChunks>(std::move(plan));
}

// Puts a piece of a line on the current line, acting first on the markers it
// began with; a piece the line was broken after ends the line.
void PrintLayout::placePiece(const PrintLineBreaks::Piece& piece)
{
    if (piece.section)
        nextSection();
    if (piece.pageBreak)
        pageBreak();
    addSnippet(piece);
    if (piece.endsLine) {
        ++m_place.piece;
        endLine();
        checkPage();
    }
}

// A section marker: the next name of the section range is in force.
void PrintLayout::nextSection()
{
    ++theSectionNumber;
    defaultSection = sectionNames.value(theSectionNumber - 1);
}

void PrintLayout::endLine()
{
    y = int(y + m_lineHeight * PrintGlobals::gTheLeading);
    x = leftMargin;
    addLine();
}

void PrintLayout::checkPage()
{
    if (y >= pageHeight + topMargin - 12)
        pageBreak();
}

void PrintLayout::pageBreak()
{
    addPage();
    addLine();
    x = leftMargin;
    y = topMargin;
}
