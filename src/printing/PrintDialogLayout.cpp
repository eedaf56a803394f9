#include "printing/PrintDialog.h"

#include "framework/ProgressSink.h"
#include "framework/Seams.h"
#include "printing/PrintGlobals.h"
#include "printing/PrintLineBreaks.h"
#include "printing/PrintLinesAhead.h"
#include "settings/GlobalsModuleSettings.h"

#include <QHash>
#include <QPainter>
#include <QTimer>

#include <utility>

namespace {

// The preview lays out at least this much of the text before it shows, and
// the rest in steps of this many microseconds while the user reads.
constexpr qsizetype kFirstChars = 65536;
constexpr qint64 kStepMicroseconds = 8000;

} // namespace

// Where the preview's layout stands between its steps.
struct PrintDialog::LayoutCursor
{
    int page = 0;
    int line = 0;
    int snippet = 0;
    int x = 0;
    int y = 0;
    int sectionNumber = 0;
    QString section;

    // Trades places with the engine's own pen, page and section.
    void swap(PrintDialog& d)
    {
        std::swap(page, d.currentPage);
        std::swap(line, d.currentLine);
        std::swap(snippet, d.currentSnippet);
        std::swap(x, d.x);
        std::swap(y, d.y);
        std::swap(sectionNumber, d.theSectionNumber);
        std::swap(section, d.defaultSection);
    }
};

PrintDialog::PrintDialog(QWidget* parent) : QDialog(parent)
{
    createControls();
}

PrintDialog::~PrintDialog() = default;

// Lays the print text out into the page model and draws page 1 into p.
void PrintDialog::buildDoc()
{
    progValue = 0;
    QPainter g(&p);
    startPaging();
    const QString& text = PrintGlobals::gTheText;
    if (text.size() > 24000) {
        doProgress = true;
        ProgressSink::current().startProgress(QStringLiteral("Building Preview..."), QString(),
                                              int(text.size() / 900));
        m_progressSteps = 0;
        m_progressShownAt = -1;
    }
    layoutRuns(g);
    if (doProgress)
        ProgressSink::current().stopProgress();
    doProgress = false;
    totalPages = currentPage;
    currentPage = 1;
    displayPage(g, 1);
}

// The preview's layout: the first pages before the window shows, the rest
// in short steps from the event loop, so a long text opens at once.
void PrintDialog::buildFirstPages()
{
    progValue = 0;
    startPaging();
    {
        // The fonts of the layout are those of the preview's pictures.
        QImage canvas(1, 1, p.format());
        QPainter g(&canvas);
        startSteppedLayout(g);
    }
    currentPage = 1;
    // While a step runs, the members hold the layout's own page and pen.
    stepLayout([this] { return currentPage > 1 && layoutPosition() >= kFirstChars; });
    if (!m_laidOut) {
        QPainter g(&p);
        displayPage(g, 1);
    }
}

void PrintDialog::startPaging()
{
    buildStyleBank2();
    m_place = PrintPagePosition();
    currentPage = 0;
    x = leftMargin;
    y = topMargin;
    addPage();
    addLine();
    doProgress = false;
}

// A layout from the start of the paging, taken on by continueLayout: the
// engine's members are free for the pages drawn meanwhile.
void PrintDialog::startSteppedLayout(QPainter& g)
{
    beginLayout(g);
    m_cursor = std::make_unique<LayoutCursor>();
    m_laidOut = false;
    m_completePages = 0;
    m_cursor->swap(*this);
}

// Lays out segments from the cursor until `enough`; answers how many pages
// are complete: all of them once the text has ended.
int PrintDialog::continueLayout(const std::function<bool()>& enough)
{
    m_cursor->swap(*this);
    const bool ended = layoutSegments(false, enough);
    const int layoutPage = currentPage;
    m_cursor->swap(*this);
    // Until the end, the page being laid out is not yet complete.
    m_completePages = ended ? layoutPage : layoutPage - 1;
    if (ended) {
        m_laidOut = true;
        m_lastSection = m_cursor->section;
        m_cursor.reset();
    }
    return m_completePages;
}

// The preview's step: lays out until `enough`, then takes the next step
// from the event loop unless the text has ended.
void PrintDialog::stepLayout(const std::function<bool()>& enough)
{
    if (m_laidOut || m_stepping)
        return;
    m_stepping = true;
    totalPages = qMax(1, continueLayout(enough));
    m_stepping = false;
    if (m_laidOut) {
        layoutEnded();
        return;
    }
    showPageLabel(currentPage);
    QTimer::singleShot(0, this, [this] {
        const qint64 until = Seams::microseconds() + kStepMicroseconds;
        stepLayout([until] { return Seams::microseconds() >= until; });
    });
}

// Lays out until the page is complete: its successor begun, or the text ended.
void PrintDialog::layOutThrough(int page)
{
    if (!m_laidOut)
        stepLayout([this, page] { return currentPage > page; });
}

void PrintDialog::finishLayout()
{
    if (m_laidOut || m_stepping)
        return;
    const qsizetype rest = PrintGlobals::gTheText.size() - layoutPosition();
    doProgress = rest > 24000;
    if (doProgress) {
        ProgressSink::current().startProgress(QStringLiteral("Building Preview..."), QString(),
                                              int(rest / 900));
        m_progressSteps = 0;
        m_progressShownAt = -1;
    }
    stepLayout([] { return false; });
    if (doProgress)
        ProgressSink::current().stopProgress();
    doProgress = false;
}

// The whole text is laid out: the total is known, and the page on view is
// drawn again for the headers and footers that show it.
void PrintDialog::layoutEnded()
{
    QPainter g(&p);
    displayPage(g, currentPage);
}

// Lays out every style run of the print text, cut at its line ends, while
// the lines are broken ahead.
void PrintDialog::layoutRuns(QPainter& g)
{
    beginLayout(g);
    layoutSegments(true, [] { return false; });
}

void PrintDialog::beginLayout(QPainter& g)
{
    m_drawAhead.reset();
    m_drawnChunks.clear();
    m_drawMeasures.reset();
    m_laidOutChunks.clear();
    m_chunks = chunksOf(g);
    m_ahead = std::make_unique<PrintLinesAhead>(m_chunks);
    m_nextSegment = 0;
}

// Lays out segments until `enough` answers true before one, or the text
// ends; answers whether it ended. The full layout yields after each run.
// Each page keeps where it began, to build its lines from when drawn.
bool PrintDialog::layoutSegments(bool yield, const std::function<bool()>& enough)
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

// Where in the print text the layout goes on.
qsizetype PrintDialog::layoutPosition()
{
    if (m_nextSegment >= m_chunks->segmentCount())
        return PrintGlobals::gTheText.size();
    const int chunk = m_chunks->chunkOf(m_nextSegment);
    const int index = m_nextSegment - m_chunks->firstSegment(chunk);
    return m_ahead->chunk(chunk).segments.at(index).start;
}

// The chunks of this layout: the print text and the fonts of its runs, as
// the painter has them.
std::shared_ptr<const PrintChunks> PrintDialog::chunksOf(QPainter& g) const
{
    PrintChunks::Plan plan;
    plan.text = PrintGlobals::gTheText;
    plan.runStarts = STStartChar;
    plan.lineStart = leftMargin;
    plan.lineEnd = leftMargin + pageWidth;
    QHash<QFont, int> known;
    plan.runFonts.append(-1);
    for (int run = 1; run < STStartChar.size(); ++run) {
        setRunStyle(g, run);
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
void PrintDialog::placePiece(const PrintLineBreaks::Piece& piece)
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
void PrintDialog::nextSection()
{
    ++theSectionNumber;
    defaultSection = sectionNames.value(theSectionNumber - 1);
}

// Ends the current print line.
void PrintDialog::endLine()
{
    y = int(y + m_lineHeight * PrintGlobals::gTheLeading);
    x = leftMargin;
    addLine();
}

// Counts a page on the progress window, which shows the count at most every
// 50 ms: redrawing it for every page took longer than laying the page out.
void PrintDialog::stepProgress(const QString& label)
{
    ++m_progressSteps;
    const qint64 now = Seams::microseconds();
    if (m_progressShownAt >= 0 && now - m_progressShownAt < 50000)
        return;
    m_progressShownAt = now;
    ProgressSink::current().updateProgress(label, std::exchange(m_progressSteps, 0));
}

void PrintDialog::checkPage()
{
    if (y >= pageHeight + topMargin - 12)
        pageBreak();
}

void PrintDialog::pageBreak()
{
    addPage();
    addLine();
    x = leftMargin;
    y = topMargin;
}
