#include "printing/PrintStyleBank.h"

#include "framework/ProgressSink.h"
#include "framework/SeamsCore.h"
#include "framework/StyledText.h"
#include "printing/PrintGlobals.h"
#include "settings/GlobalsModuleSettings.h"

#include <QPainter>

void PrintStyleBank::buildStyleBank2()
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

int PrintStyleBank::getMaxPointSize(std::span<const PrintLineBreaks::Piece> line) const
{
    int largest = 0;
    for (const PrintLineBreaks::Piece& piece : line)
        largest = qMax(largest, STSize.value(piece.run));
    return largest;
}

void PrintStyleBank::setRunStyle(QPainter& g, int run) const
{
    setStyle(g, STBold[run], STColor[run], STItalic[run], STFont[run], STSize[run],
             STUnderline[run]);
}

void PrintStyleBank::setStyle(QPainter& g, bool bold, const QColor& color, bool italic,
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
