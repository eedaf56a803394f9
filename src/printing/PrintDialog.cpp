#include "printing/PrintDialog.h"

#include "document/pSnippetClass.h"
#include "framework/ProgressSink.h"
#include "framework/Seams.h"
#include "framework/StyledText.h"
#include "printing/PrintGlobals.h"
#include "printing/PrintLinesAhead.h"
#include "printing/pLineClass.h"
#include "settings/GlobalsModuleSettings.h"

#include <QPainter>

void PrintDialog::addPage()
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

void PrintDialog::addLine()
{
    ++currentLine;
    currentSnippet = 0;
    m_lineHeight = 0;
    x = leftMargin;
}

// The piece goes on the current line, in the style of its run: the model
// keeps no more of it than the line's height so far.
void PrintDialog::addSnippet(const PrintLineBreaks::Piece& piece)
{
    ++currentSnippet;
    m_lineHeight = qMax(m_lineHeight, STSize.value(piece.run));
}

void PrintDialog::buildStyleBank2()
{
    const auto& styled = PrintGlobals::gTheStyledText;
    if (!styled) {
        Seams::MsgBox(QStringLiteral("Can't preview."));
        return;
    }
    const int n = styled->StyleRunCount();
    const bool showProgress = n > 250;
    if (showProgress)
        ProgressSink::current().startProgress(QStringLiteral("Loading styleruns..."), QString(), n);
    for (auto* bank : {&STBold, &STItalic, &STUnderline})
        bank->resize(n + 1);
    STFont.resize(n + 1);
    STSize.resize(n + 1);
    STColor.resize(n + 1);
    STStartChar.resize(n + 1);
    for (int k = 1; k <= n; ++k) {
        if (showProgress && k % 250 == 0)
            ProgressSink::current().updateProgress(
                QStringLiteral("Stylerun: ") + QString::number(k), 250);
        const StyleRun& run = styled->styleRun(k - 1);
        STStartChar[k] = run.start;
        STFont[k] = run.style.font;
        STUnderline[k] = run.style.underline;
        STItalic[k] = run.style.italic;
        STBold[k] = run.style.bold;
        STSize[k] = int(run.style.size) + GlobalsModule::gAutoReduce;
        STColor[k] = run.style.color;
    }
    if (showProgress)
        ProgressSink::current().stopProgress();
}

int PrintDialog::getMaxPointSize(std::span<const PrintLineBreaks::Piece> line) const
{
    int largest = 0;
    for (const PrintLineBreaks::Piece& piece : line)
        largest = qMax(largest, STSize.value(piece.run));
    return largest;
}

void PrintDialog::setStyle(QPainter& g, bool bold, const QColor& color, bool italic,
                           const QString& font, int size, bool underline)
{
    QFont f(font);
    f.setBold(bold);
    f.setItalic(italic);
    // Sizes are points and the painter's unit is the point, so a size is a pixel size here.
    f.setPixelSize(qMax(1, size));
    f.setUnderline(underline);
    // Setting a font looks its engine up under a lock every thread shares:
    // once a run is drawn in pieces, most are in the font already set.
    if (g.font() != f)
        g.setFont(f);
    g.setPen(color);
}

void PrintDialog::setRunStyle(QPainter& g, int run) const
{
    setStyle(g, STBold[run], STColor[run], STItalic[run], STFont[run], STSize[run],
             STUnderline[run]);
}
