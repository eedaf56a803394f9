/*
 * Runs the application's whole start-up inside a test process and checks what it leaves behind:
 * status texts, installed support files, globals, pictures and document windows. init() removes
 * the support folder and the preferences file, so a test begins as a first run; a second
 * runStartup() after quit() plays the next launch on the files the first one left. The application
 * object and the globals outlive a single test, so newRun() resets the lists before a start-up,
 * and cleanup() ends the background reading and closes the documents. A test that needs certain
 * preferences writes the file before the run that should read it.
 */
#include "app/App.h"
#include "app/AppMain.h"
#include "app/AppTestMain.h"
#include "app/FirstDrawWatcher.h"
#include "app/GlobalsModule.h"
#include "app/prefsModule.h"
#include "appvalues/FileTypes.h"
#include "appvalues/gorvLibrary.h"
#include "document/DocFixture.h"
#include "export/HTMLSpecialCharClass.h"
#include "framework/InstanceChannel.h"
#include "framework/Seams.h"
#include "spelling/spellingModule.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

using namespace GlobalsModule;

namespace {

// The start-up gives this status when it installs support files, so the tests look for it to tell
// whether a run installed anything.
const QString installing = "Installing critical resources...";

QString support()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quillet Light";
}

// What a new run of the program starts from: the preferences file and the
// support folder stay, the lists read from the file do not.
void newRun()
{
    // The lists restart with one empty entry at index 0, so real entries count from 1: after two
    // files are handed over, gOpenLater has three entries and the files stand at 1 and 2.
    prefsModule::gPrefString = {nullptr};
    gRememberPath = {QString()};
    gRecentDocs = {QString()};
    gGlossaryItems = {nullptr};
    gHTMLCreatorList = {QString()};
    gOpenLater = {QString()};
    gTemplate.clear();
    gLastRunVersion.clear();
}

QStringList runStartup()
{
    newRun();
    // A spy records just the signals sent after its creation, so it has to stand before
    // Event_Open().
    QSignalSpy statuses(App(), &App::startupStatus);
    App()->Event_Open();
    QStringList texts;
    for (const QList<QVariant>& status : statuses)
        texts << status.at(0).toString();
    return texts;
}

void quit()
{
    App()->Event_Close();
}

void writePrefs(const QByteArray& bytes)
{
    // Opening a file for writing does not create its folder, and on a first run the folder may not
    // be there yet.
    QDir().mkpath(prefsModule::preferencesFolder());
    QFile prefs(prefsModule::preferencesFolder() + "/Quillet Light Prefs.txt");
    // A failing QVERIFY leaves this helper and marks the test as failed, but the calling test goes
    // on. WriteOnly empties an existing file first, so the bytes given are the whole preferences.
    QVERIFY(prefs.open(QIODevice::WriteOnly));
    prefs.write(bytes);
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    // Before the start-up has begun, handed-over files wait for its end.
    void filesHandedOverBeforeTheStartupWait()
    {
        // This test has to stay the first slot: Qt runs slots in the order of declaration, and
        // once a start-up has run in this process a handed-over file opens at once. newRun()
        // resets lists and two strings, not that state.
        newRun();
        App()->Event_OpenDocument("/docs/one.qll");
        App()->Event_OpenDocument("/docs/two.qll");
        QCOMPARE(gOpenLater, QStringList({QString(), "/docs/one.qll", "/docs/two.qll"}));
        // A later launch hands its files over the same way.
        InstanceChannel channel(
            QString("quillet-startup-test-%1").arg(QCoreApplication::applicationPid()));
        // The process id in the channel's name keeps two test processes running side by side from
        // answering each other.
        QVERIFY(channel.listen());
        connectLaterLaunches(channel, *App());
        bool taken = false;
        // The sender needs a thread of its own, because it returns with the receiver's answer
        // while this thread must keep handling events in QTRY_COMPARE to take the request in.
        std::thread later([&] {
            taken = InstanceChannel::sendOpenFiles({"/docs/later.qll"}, channel.serverName()) ==
                    InstanceChannel::Answer::Accepted;
        });
        QTRY_COMPARE(gOpenLater.size(), 4);
        later.join();
        // The thread writes "taken", so it may be read here only after join().
        QVERIFY(taken);
        QCOMPARE(gOpenLater[3], QString("/docs/later.qll"));
        // While the program is quitting, a handed-over file is dropped: the size stays at 4, the
        // empty entry and three files. The flag is global and must be put back for the tests that
        // follow.
        gQuitting = true;
        App()->Event_OpenDocument("/docs/three.qll");
        gQuitting = false;
        QCOMPARE(gOpenLater.size(), 4);
    }

    void cleanup()
    {
        // The next test deletes the support folder the lists are read from.
        spellingModule::finishReading();
        // Windows left open would be counted by documentWindows() in a later test.
        closeDocuments();
    }

    void init()
    {
        // Neither has to exist: QFile::remove() just returns false where there is no file, so the
        // first test needs no special case.
        gorvLibrary::deleteFolder(support());
        QFile::remove(prefsModule::preferencesFolder() + "/Quillet Light Prefs.txt");
    }

    void aFirstRunInstallsEverythingAndPointsAtTheTemplate()
    {
        const QStringList statuses = runStartup();
        // The lists are compared with their order and length, so a status added, dropped or moved
        // in the start-up fails here.
        QCOMPARE(statuses, QStringList({"Loading defaults...", "Loading preferences...",
                                        "Loading glossaries...", installing,
                                        "Loading spelling dictionaries..."}));
        QVERIFY(!isMissingSupport());
        QCOMPARE(gTemplate, support() + "/templates/Default Template.qll");
        QVERIFY(!App()->splash);
        QCOMPARE(gStats.size(), 4);
        QVERIFY(gStats[3]);
        QCOMPARE(gHTMLCreatorList, QStringList({QString(), "Safari.app (MACS)", "Netscape (MOSS)",
                                                "iCab (iCAB)", "Adobe GoLive 4.0 (GoMk)"}));
        QCOMPARE(gHTMLSpecialCharTable[1]->macChar, QString("&"));
        QCOMPARE(gHTMLSpecialCharTable[1]->HTMLChar, QString("&amp;"));
        QVERIFY(creditString.startsWith("Special thanks to "));
        // The glossaries the install put in place are read on the same run.
        QCOMPARE(gGlobalGlossaryDictionary.Lookup("tgan"), QString("The Great American Novel"));
        // The dictionaries come from the freshly installed support folder,
        // read in the background so that the first window need not wait.
        QVERIFY(spellingModule::isReading());
        // The reading must be over before the dictionary is looked at, or the checks below would
        // race the background work.
        spellingModule::finishReading();
        QVERIFY(spellingModule::initialized);
        QVERIFY(spellingModule::mainDict && !spellingModule::mainDict->isEmpty());
        QCOMPARE(spellingModule::userDictionaryFile,
                 support() + "/Dictionaries/userdictionary.txt");
    }

    void thePicturesArePrepared()
    {
        runStartup();
        QCOMPARE(iSectionNew.size(), QSize(21, 22));
        QCOMPARE(iSectionIconPushed[5].size(), QSize(21, 22));
        QCOMPARE(iSectionTrashDisabled.size(), QSize(16, 16));
        QVERIFY(!iDragButton.isNull());
        QVERIFY(!iLast.isNull());
        QVERIFY(!iCantEdit.isNull());
        // The mask leaves the corner of a button transparent.
        QVERIFY(iSectionNew.pixelColor(0, 0).alpha() < 64);
        // The point (10, 11) is the middle of a picture of 21 by 22, and must be fully opaque.
        QCOMPARE(iSectionNew.pixelColor(10, 11).alpha(), 255);
    }

    void theNextRunInstallsNothingAndHasTheGlossaries()
    {
        runStartup();
        quit();
        const QStringList statuses = runStartup();
        QVERIFY(!statuses.contains(installing));
        // The escape ends at the "T", which is no hex digit, so the expansion holds the single
        // character 0x07 between the comma and "The".
        QCOMPARE(gGlobalGlossaryDictionary.Lookup("SIG"), QString("Best wishes,\x07The Author"));
    }

    void aMissingFolderIsInstalledAgainWithoutTouchingTheUsersFiles()
    {
        runStartup();
        quit();
        const QString doc = support() + "/HTML Templates/default-doc.html";
        QFile file(doc);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mine");
        // Closing puts the bytes on disk before the next start-up looks at the folder, and lets
        // the same object be opened again for reading.
        file.close();
        // One missing folder is enough to bring the installer back. The changed page lies in a
        // folder that still exists, so the install has to pass it over.
        gorvLibrary::deleteFolder(support() + "/Glossaries");
        QVERIFY(runStartup().contains(installing));
        QVERIFY(QFileInfo::exists(support() + "/Glossaries/Sample Glossary.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("mine"));
    }

    void theOptionKeyOrAnOlderVersionAsksForAFullInstall()
    {
        runStartup();
        quit();
        const QString toc = support() + "/HTML Templates/default-toc.html";
        // A single missing file does not make the support folder count as incomplete, since that
        // check goes by folders. The file's return therefore shows a full install.
        QFile::remove(toc);
        {
            // The hook is confined to this block, so that the second half tests the older version
            // without the option key.
            Seams::Hooks hooks;
            hooks.optionKey = [] { return true; };
            Seams::ScopedHooks scope(hooks);
            QVERIFY(runStartup().contains(installing));
        }
        QVERIFY(QFileInfo::exists(toc));
        quit();
        QFile::remove(toc);
        // The old version has to reach the file, because runStartup() empties the preferences in
        // memory before it starts.
        prefsModule::pSetDirective("lastrunversion", "0.9.0");
        prefsModule::pSaveThePreferencesFile("Quillet Light Prefs.txt");
        QVERIFY(runStartup().contains(installing));
        QVERIFY(QFileInfo::exists(toc));
    }

    void aTemplateNamedByThePreferencesIsKept()
    {
        // A directive is "#", its name, a space and the value up to the line end. The path names
        // no real file and is kept all the same, and "Nothing" keeps documents out of this test.
        writePrefs("#defaulttemplate /somewhere/Mine.qll\n#openprefs Nothing\n");
        runStartup();
        QCOMPARE(gTemplate, QString("/somewhere/Mine.qll"));
    }

    // Handed-over files open in their order and "openprefs" waits; remembered
    // documents reopen by "openprefs"; a file handed over later opens at once.
    void documentsHandedOverOrRemembered()
    {
        QTemporaryDir dir;
        QStringList texts;
        for (const char* name : {"one.txt", "two.txt", "three.txt"}) {
            texts << dir.filePath(name);
            QFile file(texts.last());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name);
        }
        // This run takes the first install, with the documents it opens, out of the way before
        // windows are counted.
        runStartup();
        quit();
        closeDocuments();

        writePrefs(("#openprefs Last\n#rememberpath " + texts[0] + "\n#rememberpath " + texts[1] +
                    "\n#rememberpath " + texts[2] + "\n")
                       .toUtf8());
        runStartup();
        QCOMPARE(documentWindows().size(), 1);
        closeDocuments();

        // The file "gone.txt" is never created. Of three remembered paths two can open, and the
        // missing one must not cost a window or stop the one after it.
        writePrefs(("#openprefs All\n#rememberpath " + texts[0] + "\n#rememberpath " +
                    dir.filePath("gone.txt") + "\n#rememberpath " + texts[2] + "\n")
                       .toUtf8());
        runStartup();
        QCOMPARE(documentWindows().size(), 2);
        closeDocuments();

        // runStartup() would not do here: it calls newRun() itself, which would throw away the
        // files put in gOpenLater. They have to be added between the reset and Event_Open().
        newRun();
        QSignalSpy statuses(App(), &App::startupStatus);
        gOpenLater << texts[0] << texts[1];
        App()->Event_Open();
        // The preferences written above still ask for "All" with one.txt and three.txt. Had they
        // been followed too, three.txt would have made a third window.
        QCOMPARE(documentWindows().size(), 2);
        App()->Event_OpenDocument(texts[2]);
        QCOMPARE(documentWindows().size(), 3);
    }

    void whatTheStartupOpens_data()
    {
        // Each row pairs a value of "openprefs" with the number of windows it must give. No path
        // is remembered in these runs, so "Last" and "All" find nothing to open.
        QTest::addColumn<QByteArray>("openprefs");
        QTest::addColumn<int>("documents");
        QTest::newRow("nothing") << QByteArray("Nothing") << 0;
        QTest::newRow("blank") << QByteArray("Blank") << 1;
        QTest::newRow("last of none") << QByteArray("Last") << 0;
        QTest::newRow("all of none") << QByteArray("All") << 0;
        // A value the program does not know gives one document, as "Blank" does.
        QTest::newRow("misspelt") << QByteArray("Blnak") << 1;
    }

    void whatTheStartupOpens()
    {
        QFETCH(QByteArray, openprefs);
        QFETCH(int, documents);
        runStartup(); // the first run installs and opens its sample and a blank document
        quit();
        closeDocuments();
        // Written after quit() and closeDocuments(), so that nothing saved by those can replace
        // it.
        writePrefs("#openprefs " + openprefs + "\n");
        runStartup();
        QCOMPARE(documentWindows().size(), documents);
    }

    // Deactivating hands a pending styled copy to the clipboard once, and
    // leaves the clipboard alone otherwise; nothing is pending after start-up.
    void deactivationHandsOverOnlyARealPendingCopy()
    {
        runStartup();
        QGuiApplication::clipboard()->setText("the user's own copy");
        App()->Event_Deactivate();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("the user's own copy"));
        QVERIFY(!isActive);

        // A copy counts as pending while gLastCopyStyle is set. The accented letter and the symbol
        // lie outside ASCII, so the plain text must also survive the way through the clipboard.
        gLastCopyStyle = std::make_shared<StyledText>(QString::fromUtf8("caf\u00e9 \u263a"));
        gLastCopyText = QString::fromUtf8("caf\u00e9 \u263a");
        App()->Event_Deactivate();
        // The clipboard owns this object and may discard it when its content changes, so it is
        // used up before the setText() below.
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat("text/rtf"));
        QVERIFY(data->data("text/rtf").startsWith("{\\rtf"));
        QCOMPARE(data->text(), gLastCopyText);
        // Clearing the pointer is what makes the handover happen once; the next deactivation then
        // leaves "later" in place.
        QVERIFY(!gLastCopyStyle);
        QGuiApplication::clipboard()->setText("later");
        App()->Event_Deactivate();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("later"));
        App()->Event_Activate();
        QVERIFY(isActive);
    }

    void aPrintDocumentsEventIsRefusedWithThreeBeeps()
    {
        int beeps = 0;
        Seams::Hooks hooks;
        hooks.beep = [&] { ++beeps; };
        Seams::ScopedHooks scope(hooks);
        // The result tells whether the event was recognised, not whether it was carried out: the
        // refused print event gives true, an unknown pair false.
        QVERIFY(App()->Event_HandleAppleEvent(QString(), "reqd", "pdoc"));
        QCOMPARE(beeps, 3);
        QVERIFY(!App()->Event_HandleAppleEvent(QString(), "abcd", "efgh"));
    }

    // Work held back for the first window starts on the turn after a
    // document window is drawn, and at once when none shows.
    void heldWorkWaitsForTheFirstDocumentWindowDrawn()
    {
        int runs = 0;
        (new FirstDrawWatcher([&] { ++runs; }, App()))->arm();
        QCOMPARE(runs, 1);

        // With no document window the work above ran inside arm() itself. With one, it has to wait
        // for a drawing.
        auto* window = new docWindow();
        // show() merely schedules the drawing, so the count is still 1 until QTRY_COMPARE lets
        // events run.
        window->show();
        (new FirstDrawWatcher([&] { ++runs; }, App()))->arm();
        QCOMPARE(runs, 1);
        QTRY_COMPARE(runs, 2);
        // A second drawing must not run the work again; qWait() lets the repaint happen before the
        // count is checked.
        window->update();
        QTest::qWait(0);
        QCOMPARE(runs, 2);
        delete window;
    }
};

int main(int argc, char** argv)
{
    return runWithApplication<StartupTest>(argc, argv);
}

#include "StartupTest.moc"
