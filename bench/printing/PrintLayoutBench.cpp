// Time of laying out the print preview's pages from generated prose: one
// paragraph of 20,000 and 80,000 characters (the second should take about
// four times the first), a section of 300,000 characters in ordinary
// paragraphs, and documents of 100,000 words and a million words, the
// million against the goal of two seconds. The rows show the processor time
// of every thread beside the wall-clock time: widths are measured ahead on
// worker threads.
#include "BenchCompare.h"
#include "BenchText.h"
#include "app/GlobalsModule.h"
#include "framework/StyledText.h"
#include "printing/PrintDialog.h"
#include "printing/PrintGlobals.h"
#include "printing/pSnippetClass.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <ctime>

namespace {

// Generated prose with CR line ends, cut at the first paragraph end from
// `chars` on; in one paragraph when `paragraphs` is false.
QString prose(qsizetype chars, bool paragraphs)
{
    QString text = BenchText::generate(int(chars / 5));
    if (!paragraphs) {
        text.replace(u'\n', u' ');
        return text.left(chars);
    }
    text.replace(u'\n', u'\r');
    const qsizetype end = text.indexOf(u'\r', qMin(chars, text.size() - 1));
    return end < 0 ? text : text.left(end);
}

struct Layout
{
    double seconds = 0;
    double cpuSeconds = 0; // of all threads
    int pages = 0;
};

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// One layout of the text into US letter pages.
Layout layout(const QString& text)
{
    TextStyle style;
    style.font = QStringLiteral("Times");
    style.size = 12;
    PrintGlobals::gTheText = text + u'\r';
    PrintGlobals::gTheStyledText = std::make_shared<StyledText>(PrintGlobals::gTheText, style);
    PrintDialog dialog;
    dialog.leftMargin = dialog.rightMargin = dialog.topMargin = dialog.bottomMargin = 72;
    dialog.pageWidth = 612 - 144;
    dialog.pageHeight = 792 - 144;
    dialog.p = QImage(612, 792, QImage::Format_RGB32);
    QElapsedTimer timer;
    const double cpuStart = cpuSeconds();
    timer.start();
    dialog.buildDoc();
    return {double(timer.nsecsElapsed()) / 1e9, cpuSeconds() - cpuStart, dialog.totalPages};
}

struct Measured
{
    BenchCompare::Spread ms;
    double cpuMs = 0; // median
    int pages = 0;
};

// Min, median and max milliseconds of several layouts, the median processor
// time, and the page count.
Measured measure(const QString& text)
{
    QList<double> ms;
    QList<double> cpuMs;
    int pages = 0;
    for (int run = 0; run < BenchCompare::runs(); ++run) {
        const Layout one = layout(text);
        ms.append(one.seconds * 1000);
        cpuMs.append(one.cpuSeconds * 1000);
        pages = one.pages;
    }
    return {BenchCompare::spread(ms), BenchCompare::spread(cpuMs).median, pages};
}

void printRow(const char* label, const QString& text, const char* goal)
{
    const Measured m = measure(text);
    std::printf("%-32s %8.1f ms (min %.1f, max %.1f, cpu %.1f) %5d pages %s\n", label, m.ms.median,
                m.ms.min, m.ms.max, m.cpuMs, m.pages, goal);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    GlobalsModule::gPrintPreview = true;
    PrintGlobals::gPrintHeadFoot = {std::make_shared<pSnippetClass>(),
                                    std::make_shared<pSnippetClass>()};

    const Measured short20k = measure(prose(20000, false));
    const Measured long80k = measure(prose(80000, false));
    std::printf("%-32s %8.1f ms %5d pages\n", "one paragraph of 20,000 chars:", short20k.ms.median,
                short20k.pages);
    std::printf("%-32s %8.1f ms %5d pages, %.1fx the 20,000 [goal: linear, about 4x]\n",
                "one paragraph of 80,000 chars:", long80k.ms.median, long80k.pages,
                short20k.ms.median > 0 ? long80k.ms.median / short20k.ms.median : 0.0);
    printRow("300,000 chars in paragraphs:", prose(300000, true), "");

    const QList<int> sizes =
        argc > 1 ? QList<int>{qMax(1, atoi(argv[1]))} : QList<int>{100000, 1000000};
    for (int words : sizes) {
        const QString text = BenchText::generate(words).replace(u'\n', u'\r');
        const QByteArray label = QStringLiteral("%L1 words in paragraphs:").arg(words).toUtf8();
        printRow(label.constData(), text, words >= 1000000 ? "[goal: at most 2,000 ms]" : "");
    }
    return 0;
}
