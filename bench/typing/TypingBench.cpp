// Typing into one section of 100,000 and of a million words of generated
// prose: the time from a key press until its events are handled and the
// window painted, as median and 95th percentile against one frame (16 ms).
// The keys come in bursts with pauses, so the undo snapshot and the idle
// recount of the status line happen as they do for a writer.
#include "BenchWindow.h"
#include "framework/EditField.h"
#include "framework/PaneLayout.h"
#include "framework/Seams.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>

namespace {

struct Timings
{
    QList<double> keys;  // milliseconds per key, sorted
    QList<double> rests; // milliseconds of the status line's timer in each pause, sorted
};

// Keys typed in bursts of 20 with a pause between bursts, during which the
// status line's timer fires once the writer has rested; the clock of the
// window is ours to move.
Timings typeKeys(QApplication& app, docWindow& doc, qint64& clock, int keys)
{
    const QString typed = QStringLiteral("the quick brown fox jumps over a lazy dog ");
    Timings timings;
    QElapsedTimer timer;
    for (int i = 0; i < keys; ++i) {
        if (i % 20 == 0) {
            clock += 400; // a pause of several seconds
            timer.start();
            doc.statsTimer_Action();
            app.processEvents();
            timings.rests.append(double(timer.nsecsElapsed()) / 1e6);
        }
        clock += 6; // about ten keys a second
        const QChar c = typed.at(i % typed.size());
        QKeyEvent press(QEvent::KeyPress, c == u' ' ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier,
                        QString(c));
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
        timer.start();
        QApplication::sendEvent(doc.wpText, &press);
        QApplication::sendEvent(doc.wpText, &release);
        doc.wpText->viewport()->repaint();
        app.processEvents();
        timings.keys.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(timings.keys.begin(), timings.keys.end());
    std::sort(timings.rests.begin(), timings.rests.end());
    return timings;
}

void report(int words, const Timings& timings)
{
    const QList<double>& times = timings.keys;
    const double median = times[times.size() / 2];
    const double p95 = times[int(times.size() * 95 / 100)];
    std::printf("typing in a %9d-word section: median %6.2f ms, p95 %6.2f ms, max %6.2f ms "
                "[goal: p95 at most 16 ms] %s\n",
                words, median, p95, times.last(), p95 <= 16.0 ? "met" : "MISSED");
    const QList<double>& rests = timings.rests;
    std::printf("  recount in each pause:          median %6.2f ms, max %6.2f ms\n",
                rests[rests.size() / 2], rests.last());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QList<int> sizes =
        argc > 1 ? QList<int>{std::max(1, atoi(argv[1]))} : QList<int>{100000, 1000000};
    qint64 clock = 1000;
    BenchWindow::setUp(clock);

    for (int words : sizes) {
        docWindow doc;
        const auto section = BenchWindow::addSection(doc, QStringLiteral("Chapter"), words);
        doc.resize(900, 700);
        doc.show();
        app.processEvents();
        doc.selectRow(0);
        doc.wpText->setFocus();
        doc.wpText->setSelStart(int(section->text.size() / 2));
        // The pane lays the rest of the text out while idle, within a few
        // seconds of showing it: keys typed at once share the time with it.
        const auto* layout = qobject_cast<PaneLayout*>(doc.wpText->document()->documentLayout());
        QElapsedTimer idle;
        idle.start();
        const QList<double> early = typeKeys(app, doc, clock, 60).keys;
        while (!layout->isLaidOut())
            app.processEvents();
        const qint64 idleMs = idle.elapsed();
        report(words, typeKeys(app, doc, clock, 200));
        std::printf("  typed while the rest is laid out: median %6.2f ms, p95 %6.2f ms "
                    "(laid out in %lld ms)\n",
                    early[early.size() / 2], early[int(early.size() * 95 / 100)], idleMs);
    }
    return 0;
}
