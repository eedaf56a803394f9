// What the writer waits for in a large section: Undo of one key (BackSpace,
// then Ctrl+Z) in a section of a million words, the first switch to a section
// of half a million (Down in the section list) and a later one, Select All and
// Right to clear it. Each row times the whole action, from the key through the
// window system's window, the menu's shortcut or the list, to the last paint
// of the pane's text, as the median of several runs against the row's goal.
// Beside it: when the key's events were handled, and when the layout of the
// rest of the text while idle ended, with the last paint of the window then
// (the scroll bar following the size of the text).
#include "BenchWindow.h"
#include "app/Menu.h"
#include "framework/EditField.h"
#include "framework/PaneLayout.h"
#include "framework/Seams.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTest>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

// Records when the pane's text and when anything else of the window last
// painted.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(const docWindow& window) : m_window(window) { m_clock.start(); }

    qint64 now() const { return m_clock.nsecsElapsed(); }
    qint64 lastText() const { return m_lastText; }
    qint64 lastPaint() const { return m_lastPaint; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != &m_window)
            return false;
        m_lastPaint = now();
        if (watched == m_window.wpText->viewport())
            m_lastText = m_lastPaint;
        return false;
    }

private:
    const docWindow& m_window;
    QElapsedTimer m_clock;
    qint64 m_lastText = 0;
    qint64 m_lastPaint = 0;
};

struct Run
{
    double handled = 0; // ms from the key until its events are handled
    double painted = 0; // ms from the key to the last paint of the text
    double settled = 0; // ms from the key to the last paint of the window
    double laidOut = 0; // ms from the key until the pane's text is all laid out
};

const PaneLayout* layoutOf(const docWindow& doc)
{
    return qobject_cast<const PaneLayout*>(doc.wpText->document()->documentLayout());
}

// Handles events until nothing has painted for a while and the pane is laid
// out, then answers when the last paint and the layout ended.
Run settle(const docWindow& doc, const PaintWatch& watch, qint64 start)
{
    constexpr qint64 kQuietNs = 400'000'000;
    constexpr qint64 kGiveUpNs = 20'000'000'000;
    qint64 laidOut = -1;
    for (;;) {
        QApplication::processEvents();
        const qint64 now = watch.now();
        if (laidOut < 0 && layoutOf(doc)->isLaidOut())
            laidOut = now;
        if ((laidOut >= 0 && now - std::max(watch.lastPaint(), start) > kQuietNs) ||
            now - start > kGiveUpNs)
            break;
    }
    const auto since = [start](qint64 time) { return double(std::max(time, start) - start) / 1e6; };
    Run run;
    run.painted = since(watch.lastText());
    run.settled = since(watch.lastPaint());
    run.laidOut = since(laidOut);
    return run;
}

// Presses a key as the window system delivers it, then settles.
Run timeKey(docWindow& doc, const PaintWatch& watch, Qt::Key key,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const qint64 start = watch.now();
    QTest::keyClick(doc.windowHandle(), key, modifiers);
    const qint64 handled = watch.now();
    Run run = settle(doc, watch, start);
    run.handled = double(handled - start) / 1e6;
    return run;
}

void report(const QString& what, QList<Run> runs, double goal)
{
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.painted < b.painted; });
    const Run& median = runs[runs.size() / 2];
    std::printf("%-44s median %6.1f ms, max %6.1f ms to the last paint of the text [goal: at "
                "most %.0f ms] %s\n",
                qPrintable(what), median.painted, runs.last().painted, goal,
                median.painted <= goal ? "met" : "MISSED");
    std::printf("%-44s handled in %.1f ms; the rest laid out at %.0f ms, the window last "
                "painted at %.0f ms\n",
                "", median.handled, median.laidOut, median.settled);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int words = argc > 1 ? std::max(1000, atoi(argv[1])) : 1000000;
    qint64 clock = 1000;
    BenchWindow::setUp(clock);
    Menu();                              // the shortcuts
    QApplication::setCursorFlashTime(0); // no caret blinks among the paints

    constexpr int kRuns = 5;
    docWindow doc;
    const auto chapter = BenchWindow::addSection(doc, QStringLiteral("Chapter"), words, 1);
    for (int i = 1; i <= kRuns; ++i)
        BenchWindow::addSection(doc, QStringLiteral("Part %1").arg(i), words / 2, quint32(1 + i));
    doc.resize(900, 700);
    doc.show();
    PaintWatch watch(doc);
    app.installEventFilter(&watch);
    app.processEvents();
    doc.selectRow(0);
    doc.wpText->setFocus();
    doc.wpText->setSelStart(int(chapter->text.size() / 2));
    settle(doc, watch, watch.now());

    QList<Run> undo;
    for (int run = 0; run < kRuns; ++run) {
        clock += 400; // a pause: the next key takes the undo snapshot
        doc.statsTimer_Action();
        timeKey(doc, watch, Qt::Key_Backspace);
        clock += 30;
        undo.append(timeKey(doc, watch, Qt::Key_Z, Qt::ControlModifier));
        clock += 30;
    }
    const QString big = QLocale(QLocale::English).toString(words);
    const QString half = QLocale(QLocale::English).toString(words / 2);
    report(QStringLiteral("Undo of one key in a %1-word section").arg(big), undo, 100);

    QList<Run> firstSwitch;
    QList<Run> laterSwitch;
    // The swap gives the pane the focus; the writer goes back to the list.
    for (int run = 0; run < kRuns; ++run) {
        doc.topicsList->setFocus();
        firstSwitch.append(timeKey(doc, watch, Qt::Key_Down));
    }
    for (int run = 0; run < kRuns; ++run) {
        doc.topicsList->setFocus();
        laterSwitch.append(timeKey(doc, watch, run % 2 == 0 ? Qt::Key_Up : Qt::Key_Down));
    }
    report(QStringLiteral("first switch to a %1-word section").arg(half), firstSwitch, 50);
    report(QStringLiteral("later switch between %1-word sections").arg(half), laterSwitch, 50);

    doc.selectRow(0);
    doc.wpText->setFocus();
    settle(doc, watch, watch.now());
    QList<Run> selectAll;
    QList<Run> clear;
    for (int run = 0; run < kRuns; ++run) {
        clock += 400; // the writer rests first, and the status line recounts
        doc.statsTimer_Action();
        settle(doc, watch, watch.now());
        selectAll.append(timeKey(doc, watch, Qt::Key_A, Qt::ControlModifier));
        clear.append(timeKey(doc, watch, Qt::Key_Right));
    }
    report(QStringLiteral("Select All in a %1-word section").arg(big), selectAll, 50);
    report(QStringLiteral("Right to clear it"), clear, 50);
    return 0;
}
