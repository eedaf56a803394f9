#include "framework/PaneScrollBar.h"

#include <QtTest>

#include <functional>

namespace {

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class PaneScrollBarTest : public QObject
{
    Q_OBJECT

private slots:
    // Over a long text the range grows step by step while the text is laid
    // out: only a step that moves the slider, or reaches or leaves an end,
    // repaints the bar.
    void paintsOnlyWhatChanges()
    {
        PaneScrollBar bar(Qt::Vertical);
        bar.resize(16, 600);
        bar.setRange(0, 2'000'000);
        bar.setPageStep(600);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        PaintCounter counter;
        bar.installEventFilter(&counter);
        const auto paintsAfter = [&](const std::function<void()>& change) {
            QCoreApplication::processEvents();
            counter.paints = 0;
            change();
            QCoreApplication::processEvents();
            return counter.paints;
        };

        // At the top of a text of millions of pixels the slider neither
        // moves nor changes its length; nor does a step of less than a pixel.
        QCOMPARE(paintsAfter([&] { bar.setRange(0, 2'001'000); }), 0);
        QCOMPARE(paintsAfter([&] { bar.setValue(100); }), 1); // leaves the top
        QCOMPARE(paintsAfter([&] { bar.setValue(200); }), 0);
        QCOMPARE(paintsAfter([&] { bar.setValue(1'000'000); }), 1);
        QCOMPARE(paintsAfter([&] { bar.setRange(0, 1'100'000); }), 1);
        // Reaching the end, and leaving it, show in the arrow at the end.
        QCOMPARE(paintsAfter([&] { bar.setRange(0, 1'000'000); }), 1);
        QVERIFY(bar.value() == bar.maximum());
        QCOMPARE(paintsAfter([&] { bar.setRange(0, 1'000'050); }), 1);
    }
};

QTEST_MAIN(PaneScrollBarTest)
#include "PaneScrollBarTest.moc"
