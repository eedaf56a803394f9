/*
 * Exercises the application object's services with real files, widgets and the clipboard:
 * glossaries, the HTML character table, the Window menu, recent documents, timers, palettes and
 * what closing stores. Much of the state is in globals that the tests share and no common step
 * resets, so tests set what they depend on and several put flags back at the end. Lists with a
 * placeholder at index 0 have a size one above their number of entries.
 */
#include "TestFiles.h"
#include "TextStyles.h"
#include "app/App.h"
#include "app/GlobalsModule.h"
#include "app/Menu.h"
#include "app/prefsModule.h"
#include "app/windowItemClass.h"
#include "appvalues/FileTypes.h"
#include "appvalues/gorvLibrary.h"
#include "export/HTMLSpecialCharClass.h"
#include "foreign/RtfParser.h"
#include "foreign/RtfStyledText.h"
#include "framework/EditField.h"
#include "framework/MenuBar.h"
#include "framework/Seams.h"
#include "spelling/spellingModule.h"
#include "spelling/spellingWindow.h"
#include "stats/StatsClass.h"
#include "stats/StatsDialog.h"
#include "window/CurrentDocument.h"
#include "window/docWindow.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

using namespace GlobalsModule;

namespace {

QString support()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quillet Light";
}

QStringList windowMenuCaptions()
{
    QStringList captions;
    for (MenuItem* item : Menu()->members("windowMenuItem")) {
        // Index 0 is not a window's entry, so the captions begin at 1.
        if (item->Index() > 0)
            captions << item->Caption();
    }
    return captions;
}

// A control whose key handler fails, as a faulty handler would.
class FailingKeys : public QWidget
{
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override
    {
        // The first two keys fail and the third is counted without failing, which lets the test
        // see that keys still arrive after the errors.
        if (++keys <= 2)
            throw std::out_of_range("index 128 of 124");
    }
};

} // namespace

// The shell's services on a constructed application object: glossary files,
// the HTML character table, the Window menu, recent documents and palettes.
class ShellTest : public QObject
{
    Q_OBJECT

    QTemporaryDir files;

private slots:
    void aFailingHandlerIsReportedOnceAndTheProgramGoesOn()
    {
        QStringList shown;
        Seams::Hooks hooks;
        hooks.message = [&shown](QWidget*, const Seams::MessageSpec& spec) {
            shown << spec.explanation;
            return 0;
        };
        Seams::ScopedHooks scoped(hooks);
        FailingKeys control;
        QTest::ignoreMessage(QtCriticalMsg,
                             "Internal error, the action was abandoned: index 128 of 124");
        QTest::keyClick(&control, Qt::Key_A);
        QTest::keyClick(&control, Qt::Key_B);
        // The message may come after keyClick() has returned, so it is polled for. Two keys have
        // failed by now; the 20 ms wait below gives a second message time to appear.
        QTRY_COMPARE(shown.size(), 1);
        QVERIFY(shown.first().endsWith(QStringLiteral("Details: index 128 of 124")));
        QTest::keyClick(&control, Qt::Key_C);
        QCOMPARE(control.keys, 3);
        QTest::qWait(20);
        QCOMPARE(shown.size(), 1);
    }

    void externalGlossariesAreReadInFolderOrder()
    {
        const QString folder = support() + "/Glossaries";
        gorvLibrary::deleteFolder(support());
        // Names ignore letter case and the later file wins, so b.txt replaces the sig of a.txt.
        // c.txt gives nothing, as its empty first line ends the reading.
        writeBytes(folder + "/a.txt", "#glossaryitem sig\tBest wishes\n");
        writeBytes(folder + "/b.txt", "#GlossaryItem Sig\tKind regards\n");
        writeBytes(folder + "/c.txt", "\n#glossaryitem never\tx\n");
        // The note is passed over, #other becomes a directive and not an entry, cut keeps its text
        // up to the second TAB, and solo is an entry even without a TAB.
        writeBytes(folder + "/d.txt", "!note\r\n#glossaryitem bang\tyes\r\n#other x\r\n"
                                      "#glossaryitem cut\tpart\tmore\r\n#glossaryitem solo\r\n");
        // A .qll file and files in subfolders are not read. A name without an extension is, and a
        // link is followed; the broken one is passed over.
        writeBytes(folder + "/e.qll", "#glossaryitem notread\tx\n");
        writeBytes(folder + "/plain", "#glossaryitem plain\tp\n");
        writeBytes(folder + "/sub/f.txt", "#glossaryitem nested\tx\n");
        writeBytes(files.filePath("outside.txt"), "#glossaryitem linked\tl\n");
        QVERIFY(QFile::link(files.filePath("outside.txt"), folder + "/link.txt"));
        QVERIFY(QFile::link(files.filePath("gone.txt"), folder + "/broken.txt"));

        App()->loadGlossaries();
        const CIDictionary<QString>& glossary = gGlobalGlossaryDictionary;
        QCOMPARE(glossary.Lookup("SIG"), QString("Kind regards"));
        QCOMPARE(glossary.Lookup("bang"), QString("yes"));
        QCOMPARE(glossary.Lookup("cut"), QString("part"));
        QVERIFY(glossary.HasKey("solo"));
        QCOMPARE(glossary.Lookup("plain"), QString("p"));
        QCOMPARE(glossary.Lookup("linked"), QString("l"));
        for (const char* absent : {"never", "notread", "nested"})
            QVERIFY2(!glossary.HasKey(absent), absent);
        // The six are sig, bang, cut, solo, plain and linked.
        QCOMPARE(glossary.Count(), 6);
        const auto& directives = App()->gDirectives;
        // begin() + 1 steps over the null placeholder, which the lambda would otherwise
        // dereference.
        QVERIFY(std::any_of(directives.begin() + 1, directives.end(),
                            [](const auto& d) { return d->name == "other" && d->text == "x"; }));

        gorvLibrary::deleteFolder(folder);
        App()->loadGlossaries();
        QVERIFY(gGlobalGlossaryDictionary.isEmpty());
    }

    void aGlossaryFileStopsAtItsFirstPlainLine()
    {
        const QString path = files.filePath("g.txt");
        // The note is skipped and the blank line ends the reading, so c is not reached. Both a
        // lines are kept, as extractDirectives() does not merge repeats: the size is the
        // placeholder plus two.
        writeBytes(path, "#glossaryitem a\t1\n!skip\n#glossaryitem a\t2\n\n#glossaryitem c\t3\n");
        App()->gDirectives = {nullptr};
        QVERIFY(App()->extractDirectives(path));
        QCOMPARE(App()->gDirectives.size(), 3);
        QCOMPARE(App()->gDirectives.last()->text, QString("a\t2"));
        writeBytes(files.filePath("g.qll"), "#glossaryitem a\t1\n");
        QVERIFY(!App()->extractDirectives(files.filePath("g.qll")));
        QVERIFY(!App()->extractDirectives(files.filePath("missing.txt")));
        QCOMPARE(App()->gDirectives.size(), 3);
    }

    void theHTMLTableKeepsItsLinesAsTheyStand()
    {
        // CR ends a record and TAB parts the name, the HTML form and the character; LF is data
        // here. There are six records: amp, blank, an empty one between the two CRs, one tab, lf,
        // and an empty one after the last CR. Short records leave the missing fields empty.
        App::fillHTMLSpecialCharTable("amp\t&amp;\t&\rblank\r\rone tab\t&x;\rlf\t&#10;\t\n\r");
        QCOMPARE(gHTMLSpecialCharTable.size(), 7);
        QCOMPARE(gHTMLSpecialCharTable[1]->macChar, QString("&"));
        QCOMPARE(gHTMLSpecialCharTable[1]->HTMLChar, QString("&amp;"));
        QVERIFY(gHTMLSpecialCharTable[2]->macChar.isEmpty());
        QVERIFY(gHTMLSpecialCharTable[2]->HTMLChar.isEmpty());
        QVERIFY(gHTMLSpecialCharTable[3]->HTMLChar.isEmpty());
        QCOMPARE(gHTMLSpecialCharTable[4]->HTMLChar, QString("&x;"));
        QVERIFY(gHTMLSpecialCharTable[4]->macChar.isEmpty());
        QCOMPARE(gHTMLSpecialCharTable[5]->macChar, QString("\n"));
        QVERIFY(gHTMLSpecialCharTable[6]->macChar.isEmpty());
        App::fillHTMLSpecialCharTable(QString());
        QCOMPARE(gHTMLSpecialCharTable.size(), 7);
        App()->initHTMLSpecialChars();
        QCOMPARE(gHTMLSpecialCharTable[1]->macChar, QString("&"));
    }

    void theWindowMenuFollowsTheWindows()
    {
        QWidget one, two, three;
        one.setWindowTitle("One");
        // [*] is Qt's place for the mark of a changed window and must not show in the menu.
        two.setWindowTitle("Two[*]");
        three.setWindowTitle("Three");
        addWindowMenu(&one);
        addWindowMenu(&two);
        addWindowMenu(&three);
        QCOMPARE(gWindowMenuItems.size(), 4);
        QCOMPARE(windowMenuCaptions(), QStringList({"One", "Two", "Three"}));
        QCOMPARE(gWindowMenuItems[2]->theWindowRef, &two);
        // The entries after the removed one move down, so Three goes from 3 to 2. Removing a
        // window that is no longer listed changes nothing.
        removeWindowMenu(&two);
        QCOMPARE(gWindowMenuItems.size(), 3);
        QCOMPARE(gWindowMenuItems[1]->theWindowRef, &one);
        QCOMPARE(gWindowMenuItems[2]->theWindowRef, &three);
        QCOMPARE(windowMenuCaptions(), QStringList({"One", "Three"}));
        removeWindowMenu(&two);
        QCOMPARE(gWindowMenuItems.size(), 3);
        removeWindowMenu(&one);
        removeWindowMenu(&three);
        QCOMPARE(gWindowMenuItems.size(), 1);
        QVERIFY(windowMenuCaptions().isEmpty());
    }

    void recentDocumentsNewestFirstAtMostTen()
    {
        App()->prefFilename = "Quillet Light Prefs.txt";
        const QString prefs = prefsModule::preferencesFolder() + "/Quillet Light Prefs.txt";
        gRecentDocs = {QString()};
        // Eleven additions with room for ten push out the first, so index 1 is 11 and index 10 is
        // 2. The files need not exist here; trimRecentFiles() is what drops missing ones.
        for (int i = 1; i <= 11; ++i)
            addRecentFile(QString("/docs/%1.qll").arg(i));
        QCOMPARE(gRecentDocs.size(), 11);
        QCOMPARE(gRecentDocs[1], QString("/docs/11.qll"));
        QCOMPARE(gRecentDocs[10], QString("/docs/2.qll"));
        // Deleted so that its return shows that addRecentFile() saves the preferences itself.
        // Document 5 moves to the front and is not listed twice.
        QFile::remove(prefs);
        addRecentFile("/docs/5.qll");
        QVERIFY(QFileInfo::exists(prefs));
        QCOMPARE(gRecentDocs[1], QString("/docs/5.qll"));
        QCOMPARE(gRecentDocs.count("/docs/5.qll"), 1);
        QCOMPARE(gRecentDocs.size(), 11);
        // Paths that differ in letter case are different files here.
        addRecentFile("/docs/5.QLL");
        QCOMPARE(gRecentDocs[2], QString("/docs/5.qll"));
    }

    void trimmingDropsDocumentsThatAreGone()
    {
        const QString a = files.filePath("a.qll"), c = files.filePath("c.qll");
        writeBytes(a, "x");
        writeBytes(c, "x");
        // Two missing files stand side by side, since a loop that removes an entry and then steps
        // on would miss the second.
        gRecentDocs = {QString(), a, files.filePath("b.qll"), files.filePath("b2.qll"), c};
        trimRecentFiles();
        QCOMPARE(gRecentDocs, QStringList({QString(), a, c}));

        // Menu enabling trims inside key handling: no event, a key least of
        // all, may be delivered there.
        bool delivered = false;
        // A zero timer fires at the next turn of the event loop. If trimming ran one, delivered
        // would be set before it returned.
        QTimer::singleShot(0, this, [&delivered] { delivered = true; });
        trimRecentFiles();
        QVERIFY(!delivered);
        QTRY_VERIFY(delivered);
    }

    // A styled copy from the pane reaches other programs as RTF when the
    // program goes to the background, once.
    void styledCopyGoesToTheClipboardAsRtf()
    {
        const QStringList families = QFontDatabase::families();
        QVERIFY(families.size() >= 2);
        StyledText styled;
        const TextStyle first = plainStyle(families[0], 14);
        TextStyle second = boldStyle(plainStyle(families[1], 10));
        second.color = QColor(200, 0, 0);
        styled.appendRun("Call me ", first);
        styled.appendRun("Ishmael", second);

        docWindow document;
        document.show();
        document.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&document));
        document.wpText->setStyledText(styled);
        document.wpText->setFocus();
        document.wpText->setSelStart(0);
        document.wpText->setSelLength(document.wpText->Length());
        MenuBar::current()->EnableMenuItems();
        MenuBar::current()->dispatch("EditCopy");
        gRTFClipboard = true;
        App()->Event_Deactivate();

        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasFormat("text/rtf"));
        QCOMPARE(data->text(), QString("Call me Ishmael"));
        RtfStyledText read;
        QCOMPARE(RtfParser().Parse(data->data("text/rtf"), read), RtfParser::Outcome::Complete);
        QCOMPARE(read.styledText().runs(), styled.runs());

        // A second deactivation without a new copy must leave the clipboard to whoever wrote it
        // last.
        QGuiApplication::clipboard()->setText("later");
        App()->Event_Deactivate();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("later"));
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat("text/rtf"));
        document.theTextHasChanged = false;
    }

    // Only document windows' timers follow the application's activation.
    void timersFollowActivation()
    {
        docWindow document;
        document.show();
        // An open window that is no docWindow, so that the timer code meets one it has to pass
        // over.
        QWidget palette(nullptr, Qt::Tool);
        palette.show();
        QTest::qWait(0);
        App()->suspendDocTimers(true);
        QVERIFY(!document.clockTimer->isActive());
        QVERIFY(!document.statsTimer->isActive());
        App()->Event_Activate();
        QVERIFY(isActive);
        QVERIFY(document.clockTimer->isActive());
        App()->Event_Deactivate();
        QVERIFY(!isActive);
        QVERIFY(!document.clockTimer->isActive());
        document.theTextHasChanged = false;
    }

    void closingStoresTheStatisticsPlaceBeforeThePreferences()
    {
        App()->prefFilename = "Quillet Light Prefs.txt";
        StatsDialog* stats = StatsDialog::instance();
        stats->show();
        stats->setGeometry(40, 50, 300, 200);
        gStatsWindowOpen = true;
        // Cleared so that the value has to come from Event_Close(). The store must hold the same
        // text, which needs the window's place to be read before the preferences are written.
        gStatsWindowPos.clear();
        App()->Event_Close();
        QVERIFY(!gStatsWindowPos.isEmpty());
        QVERIFY(prefsModule::pGetDirective("statswindowpos") == gStatsWindowPos);
        stats->close();
        gStatsWindowOpen = false;
    }

    void palettesStepAsideAndComeBack()
    {
        gStats = {std::make_shared<StatsClass>(), std::make_shared<StatsClass>(),
                  std::make_shared<StatsClass>(), std::make_shared<StatsClass>()};
        gCurrentDoc.clear();
        updatePalettes(true);
        QCOMPARE(gStats.size(), 4);

        // With no list of hidden palettes, showPalettes() must cope with the null pointer and open
        // nothing.
        gOpenPaletteList.reset();
        showPalettes();
        QVERIFY(!StatsDialog::isOpen());

        StatsDialog* stats = StatsDialog::instance();
        stats->show();
        gStatsWindowOpen = true;
        updatePalettes(false);
        QCOMPARE(stats->windowTitle(), QString("Statistics"));
        QCOMPARE(gStats.size(), 1);

        // hidePalettes() records the window under stats in gOpenPaletteList, and the
        // showPalettes() that follows brings it back.
        hidePalettes();
        QVERIFY(!stats->isVisible());
        QVERIFY(gOpenPaletteList->Lookup("stats"));
        showPalettes();
        QVERIFY(stats->isVisible());
        stats->close();
        gStatsWindowOpen = false;
    }

    void theSpellingWindowStepsAsideAndComesBackOnceLoaded()
    {
        spellingWindow* spelling = spellingWindow::instance();
        spelling->show();
        QVERIFY(gSpellingPaletteOpen);
        // Hiding leaves gSpellingPaletteOpen set, which sets it apart from closing, which clears
        // it.
        hidePalettes();
        QVERIFY(!spelling->isVisible());
        QVERIFY(gSpellingPaletteOpen);

        // While initialized is false showPalettes() leaves the window hidden but does not forget
        // it: the next call after loading shows it.
        spellingModule::initialized = false;
        showPalettes();
        QVERIFY(!spelling->isVisible());
        spellingModule::initialized = true;
        showPalettes();
        QVERIFY(spelling->isVisible());
        spelling->close();
        QVERIFY(!gSpellingPaletteOpen);
        spellingModule::initialized = false;
    }
};

int main(int argc, char** argv)
{
    // The file types are registered before the application object is made, so they are in place
    // for its constructor and for the tests.
    FileTypes::_Initialize();
    class App application(argc, argv);
    ShellTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ShellTest.moc"
