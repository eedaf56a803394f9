/*
 * Takes the progress window through whole operations: progressWindow() gives the one window,
 * making it if needed, startProgress() shrinks it and sets title and total, updateProgress() moves
 * bar and label, and stopProgress() fills the bar and has the window deleted later. The tests
 * share that window, so cleanup() ends it after each one.
 */
#include "app/progressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class ProgressWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        if (auto* window = QApplication::activeModalWidget())
            window->close();
        progressWindow()->stopProgress();
        // The deletion waits for the event loop; this turn of it lets the window go, so that the
        // next test gets a new one.
        QTest::qWait(0);
    }

    void aNewWindowStartsInItsFormState()
    {
        // The keyword class picks the type, which the function of the same name hides.
        class progressWindow* window = progressWindow();
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Progress..."));
        QVERIFY(window->ListBox1->isVisibleTo(window)); // the tall shape
        QCOMPARE(window->ProgressBar1->value(), 0);
        QCOMPARE(window->ProgressBar1->maximum(), 100);
        QVERIFY(!window->gPleaseStop);
        QVERIFY(!window->inited);
        QCOMPARE(progressWindow(), window);
    }

    void anOperationRunsAndEndsWithAFullBar()
    {
        class progressWindow* window = progressWindow();
        const int tall = window->height();
        window->startProgress("Saving", "", 10);
        QVERIFY(window->inited);
        QVERIFY(!window->ListBox1->isVisibleTo(window));
        QVERIFY(window->height() < tall);
        QCOMPARE(window->windowTitle(), QString("Saving"));
        window->updateProgress("Writing sections", 1);
        window->updateProgress("Writing sections", 1);
        QCOMPARE(window->ProgressBar1->value(), 2);
        QCOMPARE(window->myLabel->text(), QString("Writing sections"));
        window->updateProgress("Only the label", 0);
        QCOMPARE(window->ProgressBar1->value(), 2);
        // A second start, with the window already in use, must not set the bar back from 2.
        window->startProgress("Again", "", 10);
        QCOMPARE(window->ProgressBar1->value(), 2);

        // QPointer turns null when the window is deleted. After stopProgress() the raw pointer may
        // still be read up to the next turn of the event loop, and the full bar is checked in that
        // gap.
        QPointer<class progressWindow> watched(window);
        window->stopProgress();
        QCOMPARE(window->ProgressBar1->value(), 10);
        QTest::qWait(0);
        QVERIFY(!watched);
        QVERIFY(progressWindow() != nullptr);
    }

    // The program places the window, so a message raised while it is up (a
    // script's error or printed text) opens over it, not in a screen corner.
    void aMessageDuringAnOperationOpensOverTheWindow()
    {
        class progressWindow* window = progressWindow();
        window->startProgress("Outline.qsc", "Running the script...", 0);
        const QPoint screenCentre = window->screen()->availableGeometry().center();
        // A distance below 10 pixels leaves room for rounding and frame sizes.
        QVERIFY((window->frameGeometry().center() - screenCentre).manhattanLength() < 10);

        QMessageBox box(QMessageBox::NoIcon, QString(), "Script runtime error: line 3",
                        QMessageBox::Ok, window);
        box.show();
        QVERIFY(
            (box.frameGeometry().center() - window->frameGeometry().center()).manhattanLength() <
            10);
    }

    // Cancel, Escape and Ctrl+. all ask the operation to stop; the window
    // stays until the operation ends it.
    void everyCancelRaisesTheStopFlagAndKeepsTheWindow_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("button") << 0;
        QTest::newRow("escape") << 1;
        QTest::newRow("command-period") << 2;
        QTest::newRow("close request") << 3;
    }

    void everyCancelRaisesTheStopFlagAndKeepsTheWindow()
    {
        QFETCH(int, how);
        class progressWindow* window = progressWindow();
        window->startProgress("Replacing", "", 5);
        QPointer<class progressWindow> watched(window);
        switch (how) {
        case 0:
            window->PushButton1->click();
            break;
        case 1:
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        case 2:
            QTest::keyClick(window, Qt::Key_Period, Qt::ControlModifier);
            break;
        case 3:
            window->close();
            break;
        }
        window->updateProgress("Still going", 1);
        QVERIFY(watched);
        QVERIFY(window->isVisible());
        // A close request leaves the flag unset, yet the window stays up and still takes updates,
        // as it does after the three cancels.
        QCOMPARE(window->gPleaseStop, how != 3);
        QCOMPARE(window->myLabel->text(), QString("Still going"));
    }
};

QTEST_MAIN(ProgressWindowTest)
#include "ProgressWindowTest.moc"
