#include "printing/PrintDialog.h"

#include "app/progressWindow.h"
#include "document/pSnippetClass.h"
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
        progressWindow()->startProgress(QStringLiteral("Loading styleruns..."), QString(), n);
    for (auto* bank : {&STBold, &STItalic, &STUnderline})
        bank->resize(n + 1);
    STFont.resize(n + 1);
    STSize.resize(n + 1);
    STColor.resize(n + 1);
    STStartChar.resize(n + 1);
    for (int k = 1; k <= n; ++k) {
        if (showProgress && k % 250 == 0)
            progressWindow()->updateProgress(QStringLiteral("Stylerun: ") + QString::number(k),
                                             250);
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
        progressWindow()->stopProgress();
}

void PrintDialog::buildStyleBankOLD()
{
    const QByteArray& scrap = PrintGlobals::gTheStyle;
    // The run count comes from outside data: never take more runs than the scrap holds.
    const int n = qMin(StringToBinary(scrap.left(2)), qMax(0, int(scrap.size() - 2) / 20));
    for (auto* bank : {&STBold, &STItalic, &STUnderline})
        bank->resize(n + 1);
    STFont.resize(n + 1);
    STSize.resize(n + 1);
    STColor.resize(n + 1);
    STStartChar.resize(n + 1);
    for (int k = 1; k <= n; ++k) {
        const int d = 1 + 20 * (k - 1);
        STStartChar[k] = inlineChars(scrap, d + 1, 4);
        STFont[k] = QString();
        int b = inlineChars(scrap, d + 11, 1);
        for (int bit : {64, 32, 16, 8})
            if (b > bit - 1)
                b -= bit;
        if (b > 3) {
            STUnderline[k] = true;
            b -= 4;
        }
        if (b > 1) {
            STItalic[k] = true;
            b -= 2;
        }
        if (b > 0)
            STBold[k] = true;
        STSize[k] = inlineChars(scrap, d + 13, 2) + GlobalsModule::gAutoReduce;
        STColor[k] = RGBshort(inlineChars(scrap, d + 15, 2), inlineChars(scrap, d + 17, 2),
                              inlineChars(scrap, d + 19, 2));
    }
}

int PrintDialog::StringToBinary(const QByteArray& s)
{
    const auto byte = [&s](int i) { return int(quint8(s.at(i))); };
    if (s.size() == 2)
        return byte(0) * 256 + byte(1);
    if (s.size() == 4)
        return int((quint32(byte(0)) << 24) | (quint32(byte(1)) << 16) | (quint32(byte(2)) << 8) |
                   quint32(byte(3)));
    return 0;
}

int PrintDialog::inlineChars(const QByteArray& s, int skip, int count)
{
    const QByteArray bytes = s.mid(skip, count);
    if (bytes.size() == 1)
        return quint8(bytes.at(0));
    return StringToBinary(bytes);
}

QColor PrintDialog::RGBshort(int red, int green, int blue)
{
    return QColor(red / 256, green / 256, blue / 256);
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
    g.setFont(f);
    g.setPen(color);
}

void PrintDialog::setRunStyle(QPainter& g, int run) const
{
    setStyle(g, STBold[run], STColor[run], STItalic[run], STFont[run], STSize[run],
             STUnderline[run]);
}
