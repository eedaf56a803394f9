#include "printing/PrintDialog.h"

#include "app/GlobalsModule.h"
#include "app/progressWindow.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "printing/PrintGlobals.h"
#include "printing/pLineClass.h"

#include <QPainter>

#include <utility>

namespace {

const QChar kSectionMarker = QChar(0);
const QChar kLineEnd = QChar(13);

} // namespace

// Lays the print text out into the page model and draws page 1 into p.
void PrintDialog::buildDoc()
{
    progValue = 0;
    QPainter g(&p);
    buildStyleBank2();
    currentPage = 0;
    x = leftMargin;
    y = topMargin;
    addPage();
    addLine();
    doProgress = false;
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

// Lays out every style run of the print text, cut at its line ends.
void PrintDialog::layoutRuns(QPainter& g)
{
    const QString& text = PrintGlobals::gTheText;
    const int n = int(STBold.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        const int start = qBound(0, STStartChar[i], int(text.size()));
        const int end = i + 1 < STStartChar.size()
                            ? qBound(start, STStartChar[i + 1], int(text.size()))
                            : int(text.size());
        const QStringView runText = QStringView(text).mid(start, end - start);
        for (qsizetype from = 0;;) {
            const qsizetype lineEnd = runText.indexOf(kLineEnd, from);
            const qsizetype length = lineEnd < 0 ? runText.size() - from : lineEnd - from;
            setRunStyle(g, i);
            layoutSegment(g, i, runText.mid(from, length).toString());
            if (lineEnd >= 0)
                endLine();
            checkPage();
            if (lineEnd < 0)
                break;
            from = lineEnd + 1;
        }
        Seams::doEvents();
    }
}

// Places one segment of run `run` (text without line ends) on the lines.
// Only the stretch not yet placed is measured, and never more of it than
// about a line.
void PrintDialog::layoutSegment(QPainter& g, int run, QString t)
{
    const auto room = [this] { return leftMargin + pageWidth - x; };
    const auto add = [this, run](const QString& s) {
        addSnippet(STBold[run], STColor[run], STItalic[run], STFont[run], STSize[run],
                   STUnderline[run], s);
    };
    // Where the rest overflows the line: found once, for the break and the next line.
    int reached = 0;
    qsizetype overflow = overflowAt(g, t, room(), &reached);
    // Wider than the room: the prefix that reaches it mostly shows so already.
    if (overflow >= 0 && (reached > room() || overflowAt(g, t, room() + 1) >= 0)) {
        qsizetype placed = 0;
        for (;;) {
            const QStringView rest = QStringView(t).mid(placed);
            QString piece = lineOf(rest, overflow);
            // A word no line can hold would be carried forever; an empty line takes what fits of
            // it.
            if (piece.size() == 1 && x == leftMargin && !rest.isEmpty())
                piece = forcedCut(rest, overflow) + kLineEnd;
            placed += startMarkers(piece);
            placed += piece.size() - 1;
            add(piece);
            // A piece that ends its line leaves no pen position to keep.
            if (piece.contains(kLineEnd)) {
                endLine();
            } else {
                x += myStringWidth(g, piece);
                if (x >= pageWidth)
                    endLine();
            }
            checkPage();
            setRunStyle(g, run);
            if (placed >= t.size())
                break;
            overflow = overflowAt(g, QStringView(t).mid(placed), room(), &reached);
            if (overflow < 0)
                break;
        }
        t.remove(0, placed);
        if (!t.isEmpty()) {
            x += reached; // the rest fits, and its width was measured for that
            add(t);
        }
        return;
    }
    // A stretch that fits keeps the width measured for that, unless a marker went.
    const bool whole = startMarkers(t) == 0 && overflow < 0;
    x += whole ? reached : myStringWidth(g, t);
    add(t);
}

// Removes a section marker and then a page-break marker from the front of
// the stretch, acting on each; answers how many characters went.
int PrintDialog::startMarkers(QString& stretch)
{
    int removed = 0;
    if (stretch.startsWith(kSectionMarker)) {
        stretch.remove(0, 1);
        ++removed;
        ++theSectionNumber;
        const QStringList names = GlobalsModule::gSectionRange.split(QChar(9));
        defaultSection =
            theSectionNumber <= names.size() ? names.at(theSectionNumber - 1) : QString();
    }
    if (stretch.left(3).toUpper() == QStringLiteral("<N>")) {
        stretch.remove(0, 3);
        removed += 3;
        pageBreak();
    }
    return removed;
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
