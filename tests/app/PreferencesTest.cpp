/*
 * Drives App()->loadPrefs() and savePrefs() against a real file in the preferences folder, then
 * checks the globals that loading fills and the lines that saving writes. A test writes a file,
 * loads it and compares, or sets globals, saves, calls restart() and compares what comes back. The
 * state is global to the process, so init() calls freshRun() before each test and data row. The
 * lists hold a placeholder at index 0, so their first real entry is at index 1.
 */
#include "../framework/ShownMessages.h"

#include "app/App.h"
#include "app/GlobalsModule.h"
#include "app/prefsModule.h"
#include "appvalues/FileTypes.h"
#include "document/MarginClass.h"
#include "glossary/glossaryObjectClass.h"
#include "lifecycle/FileSizeLimit.h"
#include "prefs/UpdateSettings.h"
#include "printing/PrintGlobals.h"
#include "qlscript/QLScript.h"
#include "scripteditor/scriptEditorModule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace GlobalsModule;

namespace {

QString prefsFile(const QString& name = "Quillet Light Prefs.txt")
{
    return prefsModule::preferencesFolder() + "/" + name;
}

// Makes the folder if it is missing and replaces the file. The bytes are on disk once file closes
// on return, so a load may follow at once. A failed QVERIFY leaves this function alone; the
// calling test runs on.
void writePrefs(const QByteArray& bytes, const QString& name = "Quillet Light Prefs.txt")
{
    QDir().mkpath(prefsModule::preferencesFolder());
    QFile file(prefsFile(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Splits at LF alone, so a CR inside a value stays within its line. Empty parts are dropped, which
// makes last() the last directive. An unreadable file gives an empty list, on which first() and
// last() must not be called.
QStringList fileLines()
{
    QFile file(prefsFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

std::shared_ptr<glossaryObjectClass> glossaryItem(const QString& name, const QString& text)
{
    auto item = std::make_shared<glossaryObjectClass>();
    item->name = name;
    item->text = text;
    return item;
}

} // namespace

// Reading and writing the preferences file through the application object,
// with the start-up defaults in place as the start-up leaves them.
class PreferencesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir files;

    // Puts back the state of a first start: no file under either name, an empty store and the
    // start-up sizes. A global that is not named here, such as gWordsPerPage, carries over from
    // the test before until loadPrefs() or the test sets it.
    void freshRun()
    {
        prefsModule::gPrefString = {nullptr};
        QFile::remove(prefsFile());
        QFile::remove(prefsFile("Quillet Light Prefs"));
        gRememberPath = {QString()};
        gRecentDocs = {QString()};
        gGlossaryItems = {nullptr};
        gHTMLCreatorList = {QString()};
        gTemplate.clear();
        App()->prefFilename = "Quillet Light Prefs.txt";
        App()->oldPrefName = "Quillet Light Prefs";
        gDefaultSize = 12;
        gSectionListFontSize = 9;
        PrintGlobals::gTheLeading = 1.2;
        gPrintMargins = std::make_shared<MarginClass>();
        gPrintMargins->left = gPrintMargins->right = gPrintMargins->top = gPrintMargins->bottom =
            72;
        PrintGlobals::gHeadFoot = {std::make_shared<pSnippetClass>(),
                                   std::make_shared<pSnippetClass>()};
        PrintGlobals::gHeadFoot[0]->fontSize[0] = 9;
        QLScript::memoryLimit = qint64(1) << 30;
    }

    // Acts as the next start of the program: the store, the lists and the template are emptied and
    // the file on disk is read again. Other globals keep their values, so a test must change them
    // first to show that they came from the file.
    void restart()
    {
        prefsModule::gPrefString = {nullptr};
        gRememberPath = {QString()};
        gRecentDocs = {QString()};
        gGlossaryItems = {nullptr};
        gHTMLCreatorList = {QString()};
        gTemplate.clear();
        App()->loadPrefs();
    }

    // Opening for writing creates the file, empty, and it closes on return. The tests need real
    // files because loading drops list entries whose path does not exist.
    QString existingFile(const QString& name)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }

private slots:
    void init() { freshRun(); }

    void withoutAFileThePresetsStayAndTheFirstSaveWritesEveryKey()
    {
        // The opposite of what a file without this key gives: with no file at all loadPrefs() must
        // leave it false, while anEmptyFileGivesTheFallbacks() finds it true.
        gDateClockOn = false;
        App()->loadPrefs();
        QCOMPARE(gTabWidth, QString("     "));
        QVERIFY(gSmartQuotes);
        QCOMPARE(gAutosave, 5);
        QVERIFY(!gDateClockOn);
        QVERIFY(gColorByName->HasKey("White"));
        App()->savePrefs();
        const QStringList lines = fileLines();
        QCOMPARE(lines.first(), QString("#version 1.0"));
        QVERIFY(lines.last().startsWith("#colorlist "));
        QVERIFY(!lines.last().contains("Black#"));
        QVERIFY(lines.contains("#lastrunversion " + App::shortVersion()));
    }

    void aPreferencesFileThatIsNoFileIsRefusedAtOnce()
    {
        QDir().mkpath(prefsModule::preferencesFolder());
        // Opening a FIFO for reading blocks until something opens it for writing, and /dev/zero
        // has no end, so a plain open and read of either would hang the start. One load meets
        // both, through the new and the old name.
        QVERIFY(::mkfifo(QFile::encodeName(prefsFile()).constData(), 0600) == 0);
        QVERIFY(QFile::link("/dev/zero", prefsFile("Quillet Light Prefs")));
        const ShownMessages shown;
        App()->loadPrefs(); // neither waits for a writer nor reads forever
        // Both are moved aside, so the preferences saved later go over neither.
        const QString kept = QStringLiteral(" It was kept as “%1 (could not be read)%2” in “%3”, "
                                            "and the program starts with its default settings.");
        const QString folder = QDir::toNativeSeparators(prefsModule::preferencesFolder());
        // The note goes before the extension, so the name comes in two parts: “Quillet Light
        // Prefs.txt” is kept as “Quillet Light Prefs (could not be read).txt”. The old name has no
        // extension and passes an empty second part.
        QCOMPARE(shown.texts(),
                 QStringList({"Sorry, “Quillet Light Prefs.txt” is not a file that can be read." +
                                  kept.arg("Quillet Light Prefs", ".txt", folder),
                              "Sorry, “Quillet Light Prefs” is not a file that can be read." +
                                  kept.arg("Quillet Light Prefs", "", folder)}));
        QVERIFY(!QFileInfo::exists(prefsFile()));
        QVERIFY(QFileInfo(prefsFile("Quillet Light Prefs (could not be read)")).isSymLink());
        QVERIFY(gSmartQuotes);
        QCOMPARE(gAutosave, 5);
    }

    // A file that lacks a key is not the same as no file: smart quotes fall to off and autosave to
    // 0, where a start without a file gives on and 5.
    void anEmptyFileGivesTheFallbacks()
    {
        writePrefs("");
        App()->loadPrefs();
        QVERIFY(!gSmartQuotes);
        QVERIFY(gDisplayStyleinfo);
        QVERIFY(gDateClockOn);
        QVERIFY(!gInfoDisplay);
        QCOMPARE(gTabWidth, QString("     "));
        QCOMPARE(gWordsPerPage, 250);
        QCOMPARE(gDisplayLines, 1);
        QCOMPARE(gAutosave, 0);
        QVERIFY(gTemplate.isEmpty());
        QVERIFY(gDefaultOpen.isEmpty());
        QCOMPARE(QLScript::memoryLimit, qint64(1) << 30);
    }

    // Numbers outside what the program can use (a negative timer period, a
    // font larger than a page) come in at the nearest end of their range.
    void numbersAreBroughtIntoTheirRanges_data()
    {
        QTest::addColumn<QByteArray>("file");
        // One expected number for each setting, in the order of the list below and of read in the
        // test. In the first row words per page, default size, list size and leading come back as
        // 250, 12, 9 and 1.2, their fallback or start-up values, while autoreduce goes from -99999
        // to its low end, -500.
        QTest::addColumn<QList<double>>("expected");
        // autosave, autobackup, maxautobackup, displaylines, wordsperpage,
        // defaultsize, section list size, ScriptFontSize, autoreduce, leading,
        // left and bottom margins, header size and rule, script memory (MB)
        QTest::newRow("below") << QByteArray("#autosave -1\n#autobackup -30\n#maxautobackup -5\n"
                                             "#displaylines -3\n#wordsperpage -10\n"
                                             "#defaultsize -4\n#sectionlistfont Geneva,-2\n"
                                             "#ScriptFontSize -9\n#autoreduce -99999\n"
                                             "#leading -2\n#printmargins -10,0,0,-7\n"
                                             "#header F\x06\x06\x06\x06"
                                             "-8\x06\x06\x06T\x06"
                                             "-5\n"
                                             "#scriptmemorylimit -1\n")
                               << QList<double>{0,    0,   0, 1, 250, 12, 9, 0,
                                                -500, 1.2, 0, 0, 0,   0,  16};
        // The header fields are separated by \x06; the size is the fifth and the rule weight the
        // ninth. The literals are split after the separator because a hex escape takes in every
        // hex digit that follows: \x06 and 99999 in one literal would be read as a single
        // character code.
        QTest::newRow("above")
            << QByteArray("#autosave 99999999\n#autobackup 1e9\n#maxautobackup 1000\n"
                          "#displaylines 9\n#wordsperpage 1000000000\n#defaultsize 100000\n"
                          "#sectionlistfont Geneva,5000\n#ScriptFontSize 9999\n"
                          "#autoreduce 99999\n#leading 50\n#printmargins 1e6,0,0,99999\n"
                          "#header F\x06\x06\x06\x06"
                          "99999\x06\x06\x06T\x06"
                          "999\n"
                          "#scriptmemorylimit 1000000000\n")
            << QList<double>{1440, 1440, 100, 4,   100000, 500, 500,  500,
                             500,  10,   720, 720, 500,    72,  65536};
        QTest::newRow("within")
            << QByteArray("#autosave 10\n#autobackup 30\n#maxautobackup 5\n#displaylines 3\n"
                          "#wordsperpage 300\n#defaultsize 14\n#sectionlistfont Geneva,11\n"
                          "#ScriptFontSize 13\n#autoreduce -2\n#leading 1.5\n"
                          "#printmargins 36,0,0,54.5\n"
                          "#header F\x06\x06\x06\x06"
                          "10\x06\x06\x06T\x06"
                          "2\n"
                          "#scriptmemorylimit 512\n")
            << QList<double>{10, 30, 5, 3, 300, 14, 11, 13, -2, 1.5, 36, 54.5, 10, 2, 512};
    }
    void numbersAreBroughtIntoTheirRanges()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<double>, expected);
        writePrefs(file);
        App()->loadPrefs();
        const pSnippetClass& header = *PrintGlobals::gHeadFoot[0];
        // Everything is widened to double so that one list can hold it; order and count must match
        // the rows. The memory limit is held in bytes and divided back to MB.
        const QList<double> read{double(gAutosave),
                                 double(gAutoBackup),
                                 double(gMaxAutoBackup),
                                 double(gDisplayLines),
                                 double(gWordsPerPage),
                                 double(gDefaultSize),
                                 double(gSectionListFontSize),
                                 double(scriptModule::fontSize),
                                 double(gAutoReduce),
                                 PrintGlobals::gTheLeading,
                                 gPrintMargins->left,
                                 gPrintMargins->bottom,
                                 double(header.fontSize[0]),
                                 double(header.lineWeight),
                                 double(QLScript::memoryLimit / (1024 * 1024))};
        QCOMPARE(read, expected);
    }

    // Long lists are read and written in one pass over the store: the recent
    // documents stop at the menu's size, every glossary item arrives, and a
    // save writes each list back once.
    void longListsComeAndGoWhole()
    {
        QStringList existing;
        for (int n = 0; n < 12; ++n)
            existing.append(existingFile(QString("doc%1.qll").arg(n)));
        QByteArray file;
        const int items = 50000;
        // Each round adds a missing document, an existing one and a glossary item, 150000 lines in
        // all. Missing paths and repeats are dropped, so the recent list ends as doc0 to doc9.
        for (int n = 0; n < items; ++n) {
            file += "#recentdoc " + files.filePath(QString("gone%1.qll").arg(n)).toUtf8() + "\n";
            file += "#recentdoc " + existing[n % 12].toUtf8() + "\n";
            file += "#glossaryitem g" + QByteArray::number(n) + "\tText " + QByteArray::number(n) +
                    "\n";
        }
        writePrefs(file);
        App()->loadPrefs();
        QCOMPARE(gRecentDocs, QStringList{QString()} + existing.mid(0, 10));
        QCOMPARE(gGlossaryItems.size(), items + 1);
        QCOMPARE(gGlossaryItems[items]->name, QString("g%1").arg(items - 1));
        QCOMPARE(gGlossaryItems[items]->text, QString("Text %1").arg(items - 1));
        // Index 1 is g0, so g1 must become the first item written. The second save shows that a
        // list replaces its earlier lines: still 10 documents and 49999 items.
        gGlossaryItems.removeAt(1);
        App()->savePrefs();
        App()->savePrefs();
        const QStringList lines = fileLines();
        QCOMPARE(lines.filter(QRegularExpression("^#recentdoc ")).size(), 10);
        const QStringList glossary = lines.filter(QRegularExpression("^#glossaryitem "));
        QCOMPARE(glossary.size(), items - 1);
        QCOMPARE(glossary.first(), QString("#glossaryitem g1\tText 1"));
    }

    // Sizes, spacing and margins that would be 0 keep their start-up values.
    void missingSizesKeepTheirDefaults()
    {
        writePrefs("#sectionlistfont Geneva\n");
        App()->loadPrefs();
        QCOMPARE(gDefaultSize, 12);
        QCOMPARE(gSectionListFontSize, 9);
        QCOMPARE(gSectionListFont, QString("Geneva"));
        QCOMPARE(PrintGlobals::gTheLeading, 1.2);
        QCOMPARE(gPrintMargins->left, 72.0);
        QCOMPARE(PrintGlobals::gHeadFoot[0]->fontSize[0], 9);
    }

    void valuesReadByTheirForms()
    {
        // Keys are matched without regard to letter case; On and TRUE count as true, yes does not.
        // A number is read as far as it goes, so 14x gives 14, and the third part of Times,11,7 is
        // ignored. A 0 for displayed lines or words per page gives 1 and 250, as if the key were
        // missing.
        writePrefs("#CLOCK On\n#smartquotes TRUE\n#buttonbar yes\n#AlternateLineHighlight t\n"
                   "#tabs 13\n#printmargins 36,54.5,18,9\n#leading 1.5\n#displaylines 0\n"
                   "#wordsperpage 0\n#defaultsize 14x\n#sectionlistfont Times,11,7\n");
        App()->loadPrefs();
        QVERIFY(gSecondsClock);
        QVERIFY(gSmartQuotes);
        QVERIFY(!gDefaultToolbar);
        QCOMPARE(gTabWidth, QString("<tab>"));
        QCOMPARE(gPrintMargins->right, 54.5);
        QCOMPARE(gPrintMargins->bottom, 9.0);
        QCOMPARE(PrintGlobals::gTheLeading, 1.5);
        QCOMPARE(gDisplayLines, 1);
        QCOMPARE(gWordsPerPage, 250);
        QCOMPARE(gDefaultSize, 14);
        QCOMPARE(gSectionListFont, QString("Times"));
        QCOMPARE(gSectionListFontSize, 11);
    }

    void tabWidths_data()
    {
        // The number is a count of spaces, as 3 shows, with exceptions: 13 gives the text <tab>, 0
        // gives five spaces, a negative number gives none and 999999999 stops at 64.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("width");
        QTest::newRow("tab") << QByteArray("#tabs 13") << "<tab>";
        QTest::newRow("zero") << QByteArray("#tabs 0") << "     ";
        QTest::newRow("three") << QByteArray("#tabs 3") << "   ";
        QTest::newRow("negative") << QByteArray("#tabs -2") << "";
        QTest::newRow("huge") << QByteArray("#tabs 999999999") << QString(64, ' ');
    }

    void tabWidths()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, width);
        writePrefs(line + "\n");
        App()->loadPrefs();
        QCOMPARE(gTabWidth, width);
    }

    void everySettingRoundTrips()
    {
        // Comes first because a later load would put presets over the values set below. doc and
        // the backup folder must exist to survive the reading, while the template comes back
        // although no such file is made.
        App()->loadPrefs();
        const QString doc = existingFile("a.qll");
        gRememberPath << doc;
        gRecentDocs << doc;
        gTemplate = files.filePath("My Template.qll");
        gAutoBackupLocation = files.path();
        gDefaultOpen = "Last";
        gDefaultSectionName = "Chapter";
        gDefaultFont = "Times";
        gDefaultSize = 16;
        gDefaultDateFormats = "0,1,3,4";
        // Thirteen spaces and <tab> share the number 13 in the file, so this value does not come
        // back as it was set.
        gTabWidth = QString(13, ' ');
        gPrintMargins->left = 10.25;
        PrintGlobals::gTheLeading = 1.75;
        gAutoReduce = -2;
        gGlossaryItems << glossaryItem("sig", "Best\x07wishes");
        gHTMLCreatorList << "Safari.app (MACS)";
        gWordsPerPage = 300;
        gSectionDividerText = "<r>* * *<r>";
        gSectionListFont = "Helvetica";
        gSectionListFontSize = 10;
        gSpellingWindowPosition = "470,359";
        // header refers to the object that gHeadFoot[0] owns. Assigning a fresh pSnippetClass
        // further down resets that object in place, so header then shows what the load fills in.
        auto& header = *PrintGlobals::gHeadFoot[0];
        header.fontColor[0] = QColor(255, 128, 255);
        header.s[0] = "left\tcentre\tright";
        header.fontBold[0] = true;
        header.line = true;
        header.lineWeight = 2;
        App()->savePrefs();

        // restart() does not touch gDefaultOpen or the header, so they are cleared here; otherwise
        // the comparisons would find the values still in memory.
        gDefaultOpen.clear();
        gTemplate.clear();
        header = pSnippetClass();
        restart();
        QCOMPARE(gRememberPath, QStringList({QString(), doc}));
        QCOMPARE(gRecentDocs, QStringList({QString(), doc}));
        QCOMPARE(gTemplate, files.filePath("My Template.qll"));
        QCOMPARE(gAutoBackupLocation, files.path());
        QCOMPARE(gDefaultOpen, QString("Last"));
        QCOMPARE(gDefaultSectionName, QString("Chapter"));
        QCOMPARE(gDefaultFont, QString("Times"));
        QCOMPARE(gDefaultSize, 16);
        QCOMPARE(gDefaultDateFormats, QString("0,1,3,4"));
        QCOMPARE(gTabWidth, QString("<tab>"));
        QCOMPARE(gPrintMargins->left, 10.25);
        QCOMPARE(PrintGlobals::gTheLeading, 1.75);
        QCOMPARE(gAutoReduce, -2);
        QCOMPARE(gGlossaryItems.size(), 2);
        QCOMPARE(gGlossaryItems[1]->text, QString("Best\x07wishes"));
        QCOMPARE(gHTMLCreatorList, QStringList({QString(), "Safari.app (MACS)"}));
        QCOMPARE(gWordsPerPage, 300);
        QCOMPARE(gSectionDividerText, QString("<r>* * *<r>"));
        QCOMPARE(gSectionListFont, QString("Helvetica"));
        QCOMPARE(gSectionListFontSize, 10);
        QCOMPARE(gSpellingWindowPosition, QString("470,359"));
        QCOMPARE(header.fontColor[0], QColor(255, 128, 255));
        QCOMPARE(header.s[0], QString("left\tcentre\tright"));
        QVERIFY(header.fontBold[0]);
        QCOMPARE(header.lineWeight, 2);
    }

    // Line breaks and TABs inside values come back as written and never add
    // a directive of their own.
    void breaksAndTabsCannotInjectDirectives()
    {
        App()->loadPrefs();
        // Holds LF, CR LF and CR. After the round trip each of them, the pair too, is a single CR,
        // and the directives behind them are still part of the section name.
        const QString inject = "x\n#openprefs All\r\n!note\r#rememberpath /etc";
        gDefaultSectionName = inject;
        // In glossary text a break comes back as \x07 instead, while a TAB in the name or the text
        // is kept, although a TAB also parts the two in the file.
        gGlossaryItems << glossaryItem("two\tparts", "line one\r\nline\ttwo\nthree");
        gRecentDocs << existingFile("b.qll");
        gRecentDocs << files.filePath("evil\n#openprefs All");
        gTemplate = "/tmp/x\n#openprefs All";
        gDefaultOpen = "Nothing";
        App()->savePrefs();

        const QStringList lines = fileLines();
        QCOMPARE(lines.filter(QRegularExpression("^#openprefs ")).size(), 1);
        QVERIFY(lines.filter(QRegularExpression("^#rememberpath ")).isEmpty());
        QVERIFY(lines.filter(QRegularExpression("^!")).isEmpty());
        restart();
        QCOMPARE(gDefaultOpen, QString("Nothing"));
        QCOMPARE(gDefaultSectionName, QString("x\r#openprefs All\r!note\r#rememberpath /etc"));
        QCOMPARE(gGlossaryItems[1]->name, QString("two\tparts"));
        QCOMPARE(gGlossaryItems[1]->text, QString("line one\x07line\ttwo\x07three"));
        QCOMPARE(gRecentDocs.size(), 2);
        QVERIFY(gTemplate.isEmpty());
    }

    void listsHoldExistingDistinctPaths()
    {
        const QString a = existingFile("a.qll");
        const QString upper = existingFile("A.qll");
        // Four lines give two entries: gone.qll does not exist, the second a.qll is a repeat, and
        // A.qll counts as another path because letter case matters.
        writePrefs(("#recentdoc " + a + "\n#recentdoc " + files.filePath("gone.qll") +
                    "\n#recentdoc " + a + "\n#recentdoc " + upper + "\n")
                       .toUtf8());
        App()->loadPrefs();
        QCOMPARE(gRecentDocs, QStringList({QString(), a, upper}));
    }

    void unknownLinesAndNotesKeepTheirPlaces()
    {
        writePrefs("!a note\n#custom value\n#clock true\n#glossaryitem a\tb\n#glossaryitem c\td\n");
        App()->loadPrefs();
        // Drops the item a, so its line must go while that of c stays. The note and the unknown
        // key must keep their places through both saves.
        gGlossaryItems.removeAt(1);
        App()->savePrefs();
        App()->savePrefs();
        const QStringList lines = fileLines();
        QCOMPARE(lines.mid(0, 3), QStringList({"!a note", "#custom value", "#clock true"}));
        QCOMPARE(lines.filter(QRegularExpression("^#glossaryitem ")),
                 QStringList({"#glossaryitem c\td"}));
    }

    void theOldFileNameIsReadWhenTheNewOneIsMissing()
    {
        // Text from the old file is adapted: two <r> are put before it and one after. The same
        // text under the new name is taken as it stands.
        writePrefs("#sectiondividertext Section: <name><r>\n", "Quillet Light Prefs");
        App()->loadPrefs();
        QCOMPARE(gSectionDividerText, QString("<r><r>Section: <name><r><r>"));
        freshRun();
        writePrefs("#sectiondividertext Section: <name><r>\n");
        App()->loadPrefs();
        QCOMPARE(gSectionDividerText, QString("Section: <name><r>"));
    }

    void anEmptyBackupFolderMeansNone()
    {
        writePrefs("#autobackupfolder \n");
        App()->loadPrefs();
        QVERIFY(gAutoBackupLocation.isEmpty());
        writePrefs(("#autobackupfolder " + files.filePath("missing")).toUtf8());
        App()->loadPrefs();
        QVERIFY(gAutoBackupLocation.isEmpty());
    }

    // Earlier builds stored placeholder servers that answer nowhere.
    void placeholderUpdateServersReadAsUnset()
    {
        UpdateSettings::gUpdateServer.clear();
        UpdateSettings::gShortenerHost.clear();
        writePrefs("#updateserver https://updates.quillet-light.example\n"
                   "#shortenerhost go.quillet-light.example\n"
                   "#productwebsite https://www.quillet.org\n");
        App()->loadPrefs();
        QCOMPARE(UpdateSettings::gUpdateServer, QString());
        QCOMPARE(UpdateSettings::gShortenerHost, QString());
        QCOMPARE(UpdateSettings::gProductWebHost, QString("https://www.quillet.org"));
        UpdateSettings::gProductWebHost.clear();
    }

    // The file stays as it was, and the user hears of it once, not at every
    // save while the disk stays full.
    void aFullDiskKeepsTheOldFileAndSaysSoOnce()
    {
        App()->loadPrefs();
        App()->savePrefs();
        const QByteArray before = fileBytes(prefsFile());
        gWordsPerPage = 321;
        ShownMessages shown;
        {
            // The limit holds while fullDisk is in scope, so the inner block ends it before the
            // last save. Both saves inside fail, but shown must hold one message.
            const FileSizeLimit fullDisk(100);
            App()->savePrefs();
            App()->savePrefs();
        }
        QCOMPARE(shown.texts(),
                 QStringList(QStringLiteral("Error: Couldn't save the preferences “") +
                             QDir::toNativeSeparators(prefsFile()) +
                             QStringLiteral("”: File too large. Settings changed now last until "
                                            "you quit.")));
        // The failed saves leave the earlier bytes whole. The changed setting is still in memory,
        // so the save after the limit writes 321.
        QCOMPARE(fileBytes(prefsFile()), before);
        App()->savePrefs();
        QVERIFY(fileLines().contains("#wordsperpage 321"));
    }

    void theColourListRoundTrips()
    {
        // Colours are read as hex or as three decimal numbers and written as hex: 135, 206 and 235
        // are 87, CE and EB. Black leads the keys without being in the file.
        writePrefs("#colorlist Red#FF0000\tSky#135,206,235\n");
        App()->loadPrefs();
        QCOMPARE(gColorByName->Keys(), QStringList({"Black", "Red", "Sky"}));
        App()->savePrefs();
        QVERIFY(fileLines().contains("#colorlist Red#FF0000\tSky#87CEEB"));
    }
};

// Written out because the application object has to be an App, which QTEST_MAIN would not create.
// It is made before the test object and so outlives it.
int main(int argc, char** argv)
{
    class App application(argc, argv);
    PreferencesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PreferencesTest.moc"
