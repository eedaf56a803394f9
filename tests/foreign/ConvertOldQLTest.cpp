/*
 * Runs the conversion of classic documents through the whole application, from files in a
 * temporary folder to an open window. The fork lies either in a "._" sidecar next to an empty file
 * or in the file itself. Since the application opens the windows, the tests find the new one by
 * comparing the window lists before and after the call. They also check that application-wide
 * settings survive, and what the user is told on failure.
 */
#include "ResourceForkWriter.h"
#include "TestFiles.h"

#include "app/App.h"
#include "app/GlobalsModule.h"
#include "document/HTMLPrefsClass.h"
#include "document/TextClass.h"
#include "document/docPrintingClass.h"
#include "document/pSnippetClass.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "lifecycle/documentKinds.h"
#include "printing/PrintGlobals.h"
#include "window/docWindow.h"

#include <QtTest>

using ResourceForkWriter::Resource;

class ConvertOldQLTest : public QObject
{
    Q_OBJECT

private slots:
    void convertsIntoAnUntitledChangedDocument();
    void fileWithoutForkMakesNothingAndSaysWhy();
    void bareForkIsKnownByItsContent();
};

namespace {

// Picks the document windows out of all top-level widgets, hidden ones included. Qt promises no
// useful order for that list, so callers subtract the earlier windows rather than take the last
// entry.
QList<docWindow*> documentWindows()
{
    QList<docWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<docWindow*>(widget))
            windows.append(window);
    return windows;
}

} // namespace

void ConvertOldQLTest::convertsIntoAnUntitledChangedDocument()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Novel");
    // The data file stays empty, as all content is in the fork. That goes into the AppleDouble
    // sidecar, whose name is the file's own with "._" in front.
    writeBytes(path, QByteArray());
    const QByteArray fork = ResourceForkWriter::fork(
        {{"TEXT", 128, "Caf\x8e", "First\rsecond"},
         {"CPOS", 128, "Caf\x8e", "2"},
         {"SLEN", 128, "Caf\x8e", "3"},
         {"TEXT", 129, "Notes", "Other text"},
         {"WPOS", 128, "Window Position", "30\t40\t640\t480\t150\t1"},
         {"HEAD", 128, "Header Info", "T\t0,0,255\tF\tGeneva\t9\tF\tL\nC\nR\tT\t1"},
         {"PRIN", 128, "Document Printing Prefs", "72\t72\t54\t54\t0\t1.5\tT\tF\tT"},
         {"PGPT", 128, "Page Setup Settings", "classic page setup"},
         {"BgCl", 128, "Text Background Color", "250 240 230"}});
    writeBytes(dir.filePath("._Novel"), ResourceForkWriter::appleDouble(fork));
    // The document brings its own PGPT resource. This known value shows at the end of the test
    // that converting did not overwrite the application's page setup.
    GlobalsModule::gPrinterSettings = "the application's page setup";
    auto footer = std::make_shared<pSnippetClass>();
    footer->s[0] = "Page footer";
    // Entry 0 is the header and entry 1 the footer. The document has a HEAD resource but nothing
    // for a footer, so its footer has to come from this list.
    PrintGlobals::gHeadFoot = {std::make_shared<pSnippetClass>(), footer};

    const QList<docWindow*> before = documentWindows();
    App()->convertOldQL(path);
    QList<docWindow*> after = documentWindows();
    for (docWindow* window : before)
        after.removeAll(window);
    QCOMPARE(after.size(), 1);
    docWindow* window = after.first();

    QVERIFY(!GlobalsModule::gIsOpening);
    QVERIFY(window->isVisible());
    // The window has no file path and counts as changed, so the converted text is not tied to the
    // classic file it came from.
    QVERIFY(window->document.isEmpty());
    QCOMPARE(window->windowTitleText(), QString("Novel (converted)"));
    QVERIFY(window->textHasChanged());
    // Sections in theText start at index 1, so an upper bound of 2 means two sections.
    QCOMPARE(window->ubound(), 2);
    QCOMPARE(window->theText.at(1)->name, QString("Café"));
    QCOMPARE(window->theText.at(1)->text, QString("First\rsecond"));
    QCOMPARE(window->theText.at(1)->selStart, 2);
    QCOMPARE(window->theText.at(1)->selLength, 3);
    QCOMPARE(window->theText.at(2)->text, QString("Other text"));
    // This is the last field of WPOS, passed on as it stands.
    QCOMPARE(window->selectedRow(), 1);
    QCOMPARE(window->docHeadFoot.at(0)->s[0], QString("L\tC\tR"));
    QCOMPARE(window->docHeadFoot.at(0)->fontColor[0], QColor(0, 0, 255));
    QCOMPARE(window->docHeadFoot.at(1)->s[0], QString("Page footer"));
    QVERIFY(window->docHeadFoot.at(1) != footer); // a copy, not the application's own
    QCOMPARE(window->docPrint->lineSpacing, 1.5);
    QVERIFY(window->docPrint->useHeader);
    // The fork has neither HTML nor Dfst resources, so this setting and the default style below
    // take their defaults.
    QVERIFY(window->HTMLPrefs->oneFile);
    QCOMPARE(window->wpText->BackColor(), QColor(250, 240, 230));
    QCOMPARE(window->defaultStyle, QString("Normal"));
    QCOMPARE(GlobalsModule::gPrinterSettings, QString("the application's page setup"));
    // The window still reports unsaved changes, so dontSave is set before it is closed.
    window->dontSave = true;
    window->close();
}

void ConvertOldQLTest::fileWithoutForkMakesNothingAndSaysWhy()
{
    QStringList messages;
    Seams::Hooks hooks;
    // Collects the message text instead of showing a dialog, which would wait for a click. The
    // lambda holds a reference to messages, so that list is declared first and outlives the hooks.
    hooks.message = [&messages](QWidget*, const Seams::MessageSpec& spec) {
        messages << spec.text;
        return 0;
    };
    hooks.beep = [] {};
    Seams::ScopedHooks scoped(hooks);
    QTemporaryDir dir;
    const QString path = dir.filePath("plain.txt");
    writeBytes(path, "no fork here");
    const qsizetype windows = documentWindows().size();
    App()->convertOldQL(path);
    QCOMPARE(documentWindows().size(), windows);
    QVERIFY(!GlobalsModule::gIsOpening);
    // Comparing the whole list also proves that exactly one message appeared. It names the file
    // without its folder.
    QCOMPARE(
        messages,
        QStringList{"Sorry, “plain.txt” could not be converted: its resource fork is damaged."});
}

void ConvertOldQLTest::bareForkIsKnownByItsContent()
{
    // Copied without its Finder information: no sidecar, the file is the fork.
    QTemporaryDir dir;
    const QString path = dir.filePath("Bare Novel");
    writeBytes(path, ResourceForkWriter::fork({{"TEXT", 128, "Only", "The text"}}));
    writeBytes(dir.filePath("notes"), "Plain words, no fork at all.");
    // A well-formed fork without a TEXT resource is not taken for a classic document; being a fork
    // is not enough.
    writeBytes(dir.filePath("settings only"),
               ResourceForkWriter::fork({{"STR ", 128, "Other", "no sections"}}));
    QCOMPARE(documentKinds::kindOf(path), documentKinds::Kind::Classic);
    QCOMPARE(documentKinds::kindOf(dir.filePath("notes")), documentKinds::Kind::Foreign);
    QCOMPARE(documentKinds::kindOf(dir.filePath("settings only")), documentKinds::Kind::Foreign);

    const QList<docWindow*> before = documentWindows();
    // Unlike the tests above, this one enters through the general openFile(). The "(converted)"
    // title shows that the file was recognised and sent to the conversion.
    App()->openFile(path);
    QList<docWindow*> after = documentWindows();
    for (docWindow* window : before)
        after.removeAll(window);
    QCOMPARE(after.size(), 1);
    QCOMPARE(after.first()->windowTitleText(), QString("Bare Novel (converted)"));
    QCOMPARE(after.first()->theText.at(1)->text, QString("The text"));
    after.first()->dontSave = true;
    after.first()->close();
}

// A main of its own is needed because the windows under test belong to App, not to a plain
// QApplication. The word "class" is required, as the function App() hides the type of the same
// name.
int main(int argc, char** argv)
{
    class App application(argc, argv);
    ConvertOldQLTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ConvertOldQLTest.moc"
