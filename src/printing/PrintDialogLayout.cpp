#include "printing/PrintDialog.h"

#include "app/GlobalsModule.h"
#include "app/progressWindow.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "printing/PrintGlobals.h"
#include "printing/PrintLineBreaks.h"
#include "printing/PrintRehearsal.h"
#include "printing/pLineClass.h"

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
        progressWindow()->startProgress(QStringLiteral("Building Preview..."), QString(),
                                        int(text.size() / 900));
        m_progressSteps = 0;
        m_progressShownAt = -1;
    }
    layoutRuns(g);
    if (doProgress)
        progressWindow()->stopProgress();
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
    m_layoutCanvas = QImage(1, 1, p.format());
    {
        QPainter g(&m_layoutCanvas);
        beginLayout(g);
    }
    m_cursor = std::make_unique<LayoutCursor>();
    m_laidOut = false;
    m_cursor->swap(*this); // the engine's members now hold the view
    currentPage = 1;
    // While a step runs, the members hold the layout's own page and pen.
    stepLayout(
        [this] { return currentPage > 1 && m_segments.at(m_nextSegment).start >= kFirstChars; });
    if (!m_laidOut) {
        QPainter g(&p);
        displayPage(g, 1);
    }
}

void PrintDialog::startPaging()
{
    buildStyleBank2();
    currentPage = 0;
    x = leftMargin;
    y = topMargin;
    addPage();
    addLine();
    doProgress = false;
}

// Lays out segments from the cursor until `enough`, then takes the next
// step from the event loop unless the text has ended.
void PrintDialog::stepLayout(const std::function<bool()>& enough)
{
    if (m_laidOut || m_stepping)
        return;
    m_stepping = true;
    m_cursor->swap(*this);
    bool ended = false;
    {
        QPainter g(&m_layoutCanvas);
        ended = layoutSegments(g, false, enough);
    }
    const int layoutPage = currentPage;
    m_cursor->swap(*this);
    m_stepping = false;
    // Until the end, the page being laid out is not yet there to be shown.
    totalPages = ended ? layoutPage : qMax(1, layoutPage - 1);
    if (ended) {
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
    const qsizetype rest = PrintGlobals::gTheText.size() - m_segments.at(m_nextSegment).start;
    doProgress = rest > 24000;
    if (doProgress) {
        progressWindow()->startProgress(QStringLiteral("Building Preview..."), QString(),
                                        int(rest / 900));
        m_progressSteps = 0;
        m_progressShownAt = -1;
    }
    stepLayout([] { return false; });
    if (doProgress)
        progressWindow()->stopProgress();
    doProgress = false;
}

// The whole text is laid out: the total is known, and the page on view is
// drawn again for the headers and footers that show it.
void PrintDialog::layoutEnded()
{
    m_laidOut = true;
    m_cursor.reset();
    m_layoutCanvas = QImage();
    QPainter g(&p);
    displayPage(g, currentPage);
}

// Lays out every style run of the print text, cut at its line ends, while
// the rehearsal measures ahead.
void PrintDialog::layoutRuns(QPainter& g)
{
    beginLayout(g);
    layoutSegments(g, true, [] { return false; });
}

void PrintDialog::beginLayout(QPainter& g)
{
    m_segments = PrintLineBreaks::segmentsOf(PrintGlobals::gTheText, STStartChar);
    m_nextSegment = 0;
    m_rehearsal = rehearsal(g, m_segments);
}

// Lays out segments until `enough` answers true before one, or the text
// ends; answers whether it ended. The direct pass yields after each run.
bool PrintDialog::layoutSegments(QPainter& g, bool yield, const std::function<bool()>& enough)
{
    const QString& text = PrintGlobals::gTheText;
    for (; m_nextSegment < m_segments.size(); ++m_nextSegment) {
        if (enough())
            return false;
        const PrintLineBreaks::Segment& segment = m_segments[m_nextSegment];
        setRunStyle(g, segment.run);
        if (m_rehearsal)
            m_rehearsal->reach(m_nextSegment);
        layoutSegment(g, segment.run, text.mid(segment.start, segment.length));
        if (segment.endsLine)
            endLine();
        checkPage();
        if (segment.endsRun && yield)
            Seams::doEvents();
    }
    m_rehearsal.reset();
    m_segments.clear();
    m_nextSegment = 0;
    return true;
}

// The rehearsal of this layout: the segments of the print text and the
// fonts of its runs, as the painter has them.
std::unique_ptr<PrintRehearsal>
PrintDialog::rehearsal(QPainter& g, const QList<PrintLineBreaks::Segment>& segments) const
{
    PrintRehearsal::Plan plan;
    plan.text = PrintGlobals::gTheText;
    plan.segments = segments;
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
    return std::make_unique<PrintRehearsal>(std::move(plan));
}

// The layout's pen for breakSegment: it places each piece in the page model.
struct PrintDialog::SegmentPlacer
{
    PrintDialog& d;
    QPainter& g;
    const int run;

    int room() const { return d.leftMargin + d.pageWidth - d.x; }
    bool atLineStart() const { return d.x == d.leftMargin; }
    qsizetype overflowAt(QStringView s, int room, int* reached) const
    {
        return d.layoutOverflowAt(g, s, room, reached);
    }
    void add(const QString& s) const
    {
        d.addSnippet(d.STBold[run], d.STColor[run], d.STItalic[run], d.STFont[run], d.STSize[run],
                     d.STUnderline[run], s);
    }
    void placeLine(QString piece) const
    {
        d.startMarkers(piece);
        add(piece);
        d.endLine();
        d.checkPage();
        d.setRunStyle(g, run);
    }
    void placeRest(const QString& t, int width) const
    {
        d.x += width; // the rest fits, and its width was measured for that
        add(t);
    }
    // A stretch that fits keeps the width measured for that, unless a marker went.
    void placeFitting(QString t, int width) const
    {
        const bool whole = d.startMarkers(t) == 0 && width >= 0;
        d.x += whole ? width : d.layoutWidth(g, t);
        add(t);
    }
};

// Places one segment of run `run` (text without line ends) on the lines.
// Only the stretch not yet placed is measured, and never more of it than
// about a line.
void PrintDialog::layoutSegment(QPainter& g, int run, QString t)
{
    SegmentPlacer placer{*this, g, run};
    PrintLineBreaks::breakSegment(placer, std::move(t));
}

// Removes a section marker and then a page-break marker from the front of
// the stretch, acting on each; answers how many characters went.
int PrintDialog::startMarkers(QString& stretch)
{
    const PrintLineBreaks::StartMarkers markers = PrintLineBreaks::startMarkersOf(stretch);
    stretch.remove(0, markers.length());
    if (markers.section) {
        ++theSectionNumber;
        const QStringList names = GlobalsModule::gSectionRange.split(QChar(9));
        defaultSection =
            theSectionNumber <= names.size() ? names.at(theSectionNumber - 1) : QString();
    }
    if (markers.pageBreak)
        pageBreak();
    return markers.length();
}

// Ends the current print line. The direct pass draws it at once and keeps
// only the next line in the model.
void PrintDialog::endLine()
{
    if (!m_direct) {
        y = int(y + getMaxPointSize(currentPage, currentLine) * PrintGlobals::gTheLeading);
        x = leftMargin;
        addLine();
        return;
    }
    if (m_pageBegun) {
        m_pageBegun = false;
        if (doProgress)
            stepProgress(QString());
    }
    if (m_draw && withinPageRange(m_pageCounter)) {
        drawLine(*m_g, currentPage, currentLine);
        m_sheetUsed = true;
    } else {
        y = int(y + getMaxPointSize(currentPage, currentLine) * PrintGlobals::gTheLeading);
    }
    x = leftMargin;
    currentLine = 0;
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
    progressWindow()->updateProgress(label, std::exchange(m_progressSteps, 0));
}

void PrintDialog::checkPage()
{
    if (y >= pageHeight + topMargin - 12)
        pageBreak();
}

void PrintDialog::pageBreak()
{
    if (m_direct) {
        // Runs laid out before a page break inside a text line go on the ending page.
        if (pages[currentPage]->lines[currentLine]->s.size() > 1)
            endLine();
        directHeadFoot(false);
        currentPage = 0;
        currentLine = 0;
        addPage();
        addLine();
        ++m_pageCounter;
        if (m_draw && withinPageRange(m_pageCounter) && m_sheetUsed)
            printerNewPage();
        directHeadFoot(true);
        m_pageBegun = true;
    } else {
        addPage();
        addLine();
    }
    x = leftMargin;
    y = topMargin;
}
