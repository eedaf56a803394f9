/*
 * Checks a window that carries the menu bar and, while automatic following is on, is visible just
 * when no window with that bar installed is. With following off, it changes at an explicit
 * syncVisibility(). Closing it asks to quit instead of hiding it.
 */
#include "framework/AppWindow.h"
#include "framework/MenuBar.h"

#include <QApplication>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

class AppWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void carriesTheBarAndStandsInForClosedDocuments()
    {
        MenuBar bar;
        bar.build({{"", "FileMenu", "File"}, {"FileMenu", "FileNew", "New..."}});
        AppWindow appWindow(&bar);
        QCOMPARE(appWindow.menuBar()->actions().first(), bar.Lookup("FileMenu"));
        QVERIFY(!QApplication::quitOnLastWindowClosed());

        appWindow.setAutomatic(true);
        QVERIFY(appWindow.isVisible());
        {
            QMainWindow document;
            bar.installOn(&document);
            document.show();
            QVERIFY(!appWindow.isVisible());
            auto second = std::make_unique<QMainWindow>();
            bar.installOn(second.get());
            second->show();
            document.hide();
            QVERIFY(!appWindow.isVisible());
            // document is hidden already, so the destruction of the last visible one has to bring
            // the application window back.
            second.reset(); // a document window that closes and goes away
            QVERIFY(appWindow.isVisible());
            document.show();
            QVERIFY(!appWindow.isVisible());
        }
        // document was visible when the block destroyed it, without hide() being called first.
        QVERIFY(appWindow.isVisible());

        // Without automatic following, only an explicit sync changes it.
        appWindow.setAutomatic(false);
        QMainWindow later;
        bar.installOn(&later);
        later.show();
        QVERIFY(appWindow.isVisible());
        appWindow.syncVisibility();
        QVERIFY(!appWindow.isVisible());
    }

    void closingAsksToQuit()
    {
        MenuBar bar;
        AppWindow appWindow(&bar);
        appWindow.show();
        QSignalSpy quit(&appWindow, &AppWindow::quitRequested);
        // close() returns false because the window refuses the close event; it stays visible and
        // emits the signal instead.
        QVERIFY(!appWindow.close());
        QCOMPARE(quit.count(), 1);
        QVERIFY(appWindow.isVisible());
    }
};

QTEST_MAIN(AppWindowTest)
#include "AppWindowTest.moc"
