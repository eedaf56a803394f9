// The script run with its error reports, and the scripting interface run by
// small scripts against a real document window or against a document alone.
#include "ScriptingFixture.h"

#include "app/progressWindow.h"
#include "appvalues/FileTypes.h"
#include "appvalues/gorvLibrary.h"
#include "document/Document.h"
#include "document/NamedSection.h"
#include "framework/WindowList.h"
#include "lifecycle/FileSizeLimit.h"
#include "scripting/ScriptTarget.h"
#include "scripting/qlsClass.h"
#include "scripting/scriptRunModule.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

const QList<std::pair<QString, QString>> threeSections = {
    {"One", "first"}, {"Two", "second"}, {"Three", "third"}};

// Sections count from 1 to ubound(), whereas rows of the topics list count from 0: section 1 is
// row 0.
QStringList names(const docWindow& doc)
{
    QStringList result;
    for (int n = 1; n <= doc.ubound(); ++n)
        result.append(doc.theText[n]->name);
    return result;
}

// One script run in a real window. A case without a check is judged by its printed output alone;
// selected is a list row counted from 0, with -1 for no current section.
struct InterfaceCase
{
    const char* name;
    QString script;
    QString printed; // the messages of the run joined by "/", "|" for CR
    std::function<void(docWindow&)> check = nullptr;
    QList<std::pair<QString, QString>> sections = threeSections;
    int selected = 0;
};

// A document with no window: the pane shows the first section and stays empty;
// every pane and section operation asked for is recorded, none is done.
struct RecordingTarget : ScriptTarget
{
    Document doc;
    QStringList calls;

    explicit RecordingTarget(const QList<std::pair<QString, QString>>& sections)
    {
        // The texts go through cr(), so a case can write "a|b" for two lines, as the window cases
        // do.
        for (const auto& [name, text] : sections) {
            doc.theText.append(section(name, cr(text)));
        }
    }

    void record(const QString& call) { calls.append(call); }

    Document& document() override { return doc; }
    // The first section always counts as the current one, even after a recorded showSection,
    // because nothing recorded here is carried out. An empty document answers with an empty name.
    QString currentSectionName() override
    {
        return doc.ubound() > 0 ? doc.theText[1]->name : QString();
    }
    void storePane() override { record("storePane"); }
    void showSection(int n) override { record(QStringLiteral("showSection %1").arg(n)); }
    void typeText(const QString& text) override { record("typeText " + text); }
    void appendText(const QString& text) override { record("appendText " + text); }
    QString selectedText() override { return QString(); }
    int selStart() override { return 0; }
    void setSelStart(int position) override
    {
        record(QStringLiteral("setSelStart %1").arg(position));
    }
    int selLength() override { return 0; }
    void setSelLength(int length) override
    {
        record(QStringLiteral("setSelLength %1").arg(length));
    }
    void setSectionText(int n, const QString& text) override
    {
        record(QStringLiteral("setSectionText %1 %2").arg(n).arg(text));
    }
    void renameSection(int n, const QString& name) override
    {
        record(QStringLiteral("renameSection %1 %2").arg(n).arg(name));
    }
    // Only the name is recorded; a case cannot tell from the calls which text was passed.
    void insertSection(const QString& name, const QString&) override
    {
        record("insertSection " + name);
    }
    void rearrangeSections(const QStringList& names) override
    {
        record("rearrangeSections " + names.join(','));
    }
    void duplicateSection() override { record("duplicateSection"); }
    void deleteSection() override { record("deleteSection"); }
    void deleteAllSections() override { record("deleteAllSections"); }
    // The flag for all sections is recorded as 1 or 0. The unnamed flag is left out of the record,
    // so both values of it give the same call.
    void replaceAll(const QString& findText, const QString& replaceText, bool,
                    bool allSections) override
    {
        record(QStringLiteral("replaceAll %1 %2 %3").arg(findText, replaceText).arg(allSections));
    }
    void save() override { record("save"); }
    void markChanged() override { record("markChanged"); }
};

// One script run against a RecordingTarget. An empty list of changes is itself a check: it says
// that the script only read, or that its request was refused before it reached the target.
struct DocumentCase
{
    const char* name;
    QString script;
    QString printed;          // as in InterfaceCase
    QStringList changes = {}; // the operations asked for between storing the pane and marking
    QList<std::pair<QString, QString>> sections = threeSections;
};

} // namespace

class ScriptingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // These values are shared by the whole program and stay set for all tests here. The
        // version is the one that the string utilities case expects from getVersion.
        GlobalsModule::gDefaultSectionName = QStringLiteral("Untitled");
        App()->Version = QStringLiteral("1.2.3");
    }

    // The sample mixes the line ends CR, LF and CR LF, and holds a line without a message, one
    // with a third field, a number too large for an int and one that is no number at all.
    void errorTableReadsNumberTabMessageLines()
    {
        const QHash<int, QString> table = scriptModule::parseQLSErrors(
            QStringLiteral("12\tBad word\r\n7\n3\tTwo\tdropped\r99999999999\tHuge\rx\tno number"));
        QCOMPARE(table.value(12), QStringLiteral("Bad word"));
        // value() answers an empty string for a missing key as well, so contains() is what proves
        // that a number without a tab still gets an entry.
        QVERIFY(table.contains(7));
        QCOMPARE(table.value(7), QString());
        QCOMPARE(table.value(3), QStringLiteral("Two"));
        // A first field that is not a number files its message under 0.
        QCOMPARE(table.value(0), QStringLiteral("no number"));
        // The number with eleven nines must not turn up cut short to its first eight digits.
        QVERIFY(!table.contains(99999999));
        scriptModule::loadQLSErrors();
        // Error 3 of the shipped table is the one that the next test provokes with an undeclared
        // name, so both expect the same wording.
        QCOMPARE(scriptModule::qlsErrors->value(3), QStringLiteral("This name is not declared."));
    }

    void compileErrorNamesLineNumberAndMessage()
    {
        ScriptingSeams seams;
        App()->runScript(QStringLiteral("T"), QStringLiteral("Dim a As Integer\n\nb = 3"));
        QCOMPARE(seams.messages.size(), 1);
        const QString& text = seams.messages.first();
        QVERIFY2(text.startsWith(QStringLiteral("Script error in line 3\n Error # 3 :This name is "
                                                "not declared.\n")),
                 qPrintable(text));
    }

    void runtimeErrorAndPrintsAreReportedInOrder()
    {
        ScriptingSeams seams;
        App()->runScript(QStringLiteral("T"),
                         QStringLiteral("Print \"one\"\nPrint \"two\"\nDim a(1) As Integer\n"
                                        "a(5) = 1\nPrint \"never\""));
        QCOMPARE(seams.messages, (QStringList{"one", "two", "Script runtime error: line 4"}));
    }

    void runShowsTitledProgressAndMarksFrontDocumentChanged()
    {
        ScriptingSeams seams;
        QStringList titles;
        // The title is read from inside the message hook, while the script is still running,
        // because the progress window is hidden again by the time runScript returns.
        seams.onMessage = [&titles](const QString&) {
            titles.append(progressWindow()->windowTitle());
        };
        auto doc = makeDocument(threeSections);
        App()->runScript(QStringLiteral("Outline.qsc"), QStringLiteral("Print getSectionName()"));
        QCOMPARE(seams.messages, QStringList{"One"});
        QCOMPARE(titles, QStringList{"Outline.qsc"});
        QVERIFY(!progressWindow()->isVisible());
        // The script only reads a section name, yet the run leaves the document marked as changed.
        QVERIFY(doc->textHasChanged());
    }

    void runWithoutDocumentStillRuns()
    {
        ScriptingSeams seams;
        App()->runScript(QStringLiteral("T"), QStringLiteral("If Not exists(\"a\") Then Print "
                                                             "\"none\"\nDim s() As String\n"
                                                             "s = getSectionList()\n"
                                                             "Print Str(s.Ubound)"));
        QCOMPARE(seams.messages, (QStringList{"none", "Script runtime error: line 4"}));
    }

    void runStoresPaneIntoSectionFirst()
    {
        ScriptingSeams seams;
        auto doc = makeDocument(threeSections);
        // The text is set in the pane only, while section One still holds "first". The script
        // reads the section and not the pane, so "typed" can appear only if the run stored the
        // pane beforehand.
        doc->wpText->setText(QStringLiteral("typed"));
        App()->runScript(QStringLiteral("T"), QStringLiteral("Print getSectionText(\"One\")"));
        QCOMPARE(seams.messages, QStringList{"typed"});
    }

    void nestedRunUsesItsOwnTitleAndOuterGoesOn()
    {
        ScriptingSeams seams;
        QStringList titles;
        seams.onMessage = [&titles](const QString&) {
            titles.append(progressWindow()->isVisible() ? progressWindow()->windowTitle()
                                                        : QStringLiteral("closed"));
        };
        // The inner script is a string literal, hence the doubled quotes. Its Print sees the title
        // Inner; when the outer script goes on, the progress window is already hidden, so the
        // second entry is "closed". The outer run still reaches its last line.
        App()->runScript(QStringLiteral("Outer"),
                         QStringLiteral("executeScript \"Print \"\"in\"\"\", \"Inner\", False\n"
                                        "Print \"out\""));
        QCOMPARE(seams.messages, (QStringList{"in", "out"}));
        QCOMPARE(titles, (QStringList{"Inner", "closed"}));
    }

    void interfaceScripts()
    {
        // The case that types and selects goes through the pane in steps: selStart 2 and selLength
        // 3 in "first" select "rst", typing "-" replaces that selection and gives "fi-", and
        // appendText adds "!" at the end. With no current section the selection stays at 0 and 0,
        // whatever the script sets.
        const QList<InterfaceCase> cases = {
            {"rename to own name in capitals", "renameSection \"one\", \"ONE\"", "",
             [](docWindow& d) {
                 // A name that differs from the old one only in capitals is not refused as taken,
                 // since it belongs to the same section. The list row has to follow the section.
                 QCOMPARE(names(d), (QStringList{"ONE", "Two", "Three"}));
                 QCOMPARE(d.topicsList->List(0), QStringLiteral("ONE"));
             }},
            {"rename to empty or from unknown",
             "renameSection \"One\", \"\"\n"
             "renameSection \"Nine\", \"Ten\"",
             "",
             [](docWindow& d) {
                 // An empty new name and an unknown old name both change nothing, and neither is
                 // reported.
                 QCOMPARE(names(d), (QStringList{"One", "Two", "Three"}));
             }},
            {"new section after the current one",
             "Print CStr(newSection(\"Four\", \"fourth\")) + \" \" + getSectionName()", "True Four",
             [](docWindow& d) {
                 // Row 1 is Two, so Four goes in as the third section, and it becomes the current
                 // one.
                 QCOMPARE(names(d), (QStringList{"One", "Two", "Four", "Three"}));
                 QCOMPARE(d.theText[3]->text, QStringLiteral("fourth"));
             },
             threeSections, 1},
            {"rearrange reversed keeps the current section",
             "Print CStr(rearrangeSections(Split(\"Three,Two,One\", \",\"))) + getSectionName()",
             "TrueTwo",
             [](docWindow& d) {
                 // Texts move with their names: "first" is now in section 3. Two stays current.
                 QCOMPARE(names(d), (QStringList{"Three", "Two", "One"}));
                 QCOMPARE(d.theText[3]->text, QStringLiteral("first"));
             },
             threeSections, 1},
            {"duplicate the current section", "duplicateSection \"\", \"\"\nPrint getSectionName()",
             "One",
             [](docWindow& d) {
                 // The copy follows its original under a name of its own, and the original stays
                 // current.
                 QCOMPARE(names(d), (QStringList{"One", "One copy", "Two", "Three"}));
             }},
            {"delete the current section", "deleteSection\nPrint getSectionName()", "One",
             [](docWindow& d) {
                 // Two was current; after its removal the section before it, One, takes over.
                 QCOMPARE(names(d), (QStringList{"One", "Three"}));
             },
             threeSections, 1},
            {"delete with no row selected", "deleteSection", "",
             [](docWindow& d) { QCOMPARE(d.ubound(), 3); }, threeSections, -1},
            {"delete all sections", "deleteAllSections\nPrint \"[\" + getSectionName() + \"]\"",
             "[]",
             [](docWindow& d) {
                 // With no sections left there is no selected row either, and the current name is
                 // empty.
                 QCOMPARE(d.ubound(), 0);
                 QCOMPARE(d.topicsList->ListIndex(), -1);
             }},
            {"switch stores the typed text in the section left",
             "typeText \"Z\"\nIf switchToSection(\"three\") Then Print getSectionName() + \":\" + "
             "getSectionText(\"One\")\nIf Not switchToSection(\"Nine\") Then Print \"no\"",
             "Three:Zfirst/no",
             [](docWindow& d) { QCOMPARE(d.wpText->Text(), QStringLiteral("third")); }},
            {"section text lags behind typing",
             "typeText \"new \"\nPrint getSectionText(\"\") + \"/\" + getSectionText(\"Nine\") + "
             "\"]\"",
             "first/]"},
            {"set text of the section in the pane survives the next switch",
             "setSectionText \"one\", \"changed\"\n"
             "setSectionText \"Nine\", \"lost\"",
             "",
             [](docWindow& d) {
                 // The pane must change together with the section. Leaving a section stores the
                 // pane into it, so an old text in the pane would overwrite "changed" as soon as
                 // another row is selected.
                 QCOMPARE(d.wpText->Text(), QStringLiteral("changed"));
                 d.selectRow(1);
                 QCOMPARE(d.theText[1]->text, QStringLiteral("changed"));
                 // Setting a text under the unknown name Nine does not create a section.
                 QCOMPARE(d.ubound(), 3);
             }},
            {"set text of another section leaves the pane alone",
             "typeText \"Z\"\nsetSectionText \"Two\", \"changed\"", "",
             [](docWindow& d) {
                 // The typed "Z" must still be there: writing to Two may not reload the pane,
                 // which shows One.
                 QCOMPARE(d.wpText->Text(), QStringLiteral("Zfirst"));
                 QCOMPARE(d.theText[2]->text, QStringLiteral("changed"));
             }},
            {"type, select and read the pane",
             "selStart 2\nselLength 3\nPrint getSelectedText() + Str(selStart) + Str(selLength)\n"
             "typeText \"-\"\nappendText \"!\"",
             "rst23", [](docWindow& d) { QCOMPARE(d.wpText->Text(), QStringLiteral("fi-!")); }},
            {"selection needs a current section",
             "selStart 3\nPrint Str(selStart) + Str(selLength)", "00", nullptr, threeSections, -1},
            {"replace all in every section", "findAndReplace \"#all#\", \"i\", \"I\", False", "",
             [](docWindow& d) {
                 // The shown section is checked in the pane and another one in its stored text, as
                 // the replacement has to reach both.
                 QCOMPARE(d.wpText->Text(), QStringLiteral("fIrst"));
                 QCOMPARE(d.theText[3]->text, QStringLiteral("thIrd"));
             }},
            {"replace all ends where the find text ends a section",
             "findAndReplace \"#all#\", \"t\", \"tt\", False", "",
             [](docWindow& d) {
                 // The replacement contains the find text, so going over inserted text again would
                 // never end. Each "t" is doubled once: "first" becomes "firstt" and "third"
                 // becomes "tthird".
                 QCOMPARE(d.wpText->Text(), QStringLiteral("firstt"));
                 QCOMPARE(d.theText[3]->text, QStringLiteral("tthird"));
             }},
            {"replace in the current section whatever section is named",
             "findAndReplace \"Three\", \"^p\", \"+\", False",
             "",
             [](docWindow& d) {
                 // The script names Three but One is current, and the change lands in One. "^p"
                 // finds a carriage return, so "a|b" becomes "a+b" while "c|d" stays.
                 QCOMPARE(d.wpText->Text(), QStringLiteral("a+b"));
                 QCOMPARE(d.theText[2]->text, cr("c|d"));
             },
             {{"One", "a|b"}, {"Three", "c|d"}}},
            {"replace with an unknown section name", "findAndReplace \"Nine\", \"i\", \"I\", False",
             "", [](docWindow& d) { QCOMPARE(d.wpText->Text(), QStringLiteral("first")); }},
        };
        for (const InterfaceCase& c : cases) {
            ScriptingSeams seams;
            // Set again for each case, so that no case depends on what ran before it.
            GlobalsModule::gAutoName = true;
            auto doc = makeDocument(c.sections, c.selected);
            App()->runScript(QStringLiteral("T"), c.script);
            // None of these scripts opens a document, so the window of the case must still be in
            // front.
            QCOMPARE(App()->returnFrontDoc(), doc.get());
            const QString printed = seams.messages.join(QLatin1Char('/'));
            QVERIFY2(printed == cr(c.printed),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), printed)));
            // An empty std::function throws when called, so cases without a check are passed over.
            if (c.check)
                c.check(*doc);
            // A failing QCOMPARE inside a check returns from that lambda only. Without this
            // question the loop would go on to the next case, and the failure would not be tied to
            // a case name.
            if (QTest::currentTestFailed()) {
                qWarning("in case: %s", c.name);
                return;
            }
        }
    }

    // Scripts on a document alone: what they read, and which changes they ask
    // of their target.
    void documentScripts()
    {
        // Some results need a second look. Sections are found regardless of capitals, and their
        // numbers count from 1: "two" is section 2. In grepReplace the last argument True makes
        // capitals count, so "Abc" stays; a pattern that does not compile returns the text
        // unchanged. pad repeats its text, three times "ab" being "ababab", and gives nothing for
        // 0 or -2. A text without the separator splits into one element, so its upper bound is 0.
        // Joining ignores the unknown Nine and follows the order of the document.
        const QList<DocumentCase> cases = {
            {"section list in order", "Print Join(getSectionList(), \",\")", "One,Two,Three"},
            {"exists ignores case",
             "If exists(\"one\") And exists(\"TWO\") And Not exists(\"Four\") Then Print \"ok\"",
             "ok"},
            {"rename to a taken name", "renameSection \"One\", \"two\"", ""},
            {"rename by a name in other capitals",
             "renameSection \"two\", \"Zwei\"",
             "",
             {"renameSection 2 Zwei"}},
            {"switch by a name in other capitals",
             "Print CStr(switchToSection(\"THREE\")) + CStr(switchToSection(\"Nine\"))",
             "TrueFalse",
             {"showSection 3"}},
            {"replace all in every section or in the shown one",
             "findAndReplace \"#ALL#\", \"a\", \"b\", True\n"
             "findAndReplace \"three\", \"a\", \"b\", False\n"
             "findAndReplace \"Nine\", \"a\", \"b\", False",
             "",
             {"replaceAll a b 1", "replaceAll a b 0"}},
            {"new section with a taken name", "Print CStr(newSection(\"TWO\", \"x\"))", "False"},
            {"rearrange with one name too few",
             "Dim a() As String = Split(\"Three,Two\", \",\")\n"
             "Print CStr(rearrangeSections(a))",
             "False"},
            {"join with a header in document order",
             "Print joinSections(Split(\"Three,One,Nine\", \",\"), \"== #sectionname# ==\")",
             "== One ==|first|== Three ==|third|"},
            {"join with an empty header", "Print joinSections(Split(\"Two\", \",\"), \"\")",
             "||second|"},
            {"save of an untitled document", "Print CStr(saveDoc())", "False"},
            {"merge leaves the document alone", "mergeSections getSectionList(), \"h\"", ""},
            {"grep replace",
             "Print grepReplace(\"Abc abc\", \"a(b)\", \"[\\1]\", False) + \"/\" + "
             "grepReplace(\"Abc abc\", \"a(b)\", \"[\\1]\", True) + \"/\" + "
             "grepReplace(\"keep (\", \"(\", \"x\", False)",
             "[b]c [b]c/Abc [b]c/keep ("},
            {"strip codes without inserts",
             "Print stripQLTags(\"<n>a<C><H>b</h><bookmark one>c<link http://x>d\")", "abcd"},
            {"strip resolves inserts, nested ones too",
             "Print stripQLTags(\"[<insert >][<insert Two>][<insert Nine>]\")",
             "[x][2 x][]",
             {},
             {{"One", "x"}, {"Two", "2 <insert One><N>"}}},
            {"strip stops a section that inserts itself",
             "Print Str(CountFields(stripQLTags(\"<insert Self>\"), \"<insert \") - 1)",
             "1",
             {},
             {{"Self", "<insert Self>"}}},
            {"strip leaves an unclosed insert", "Print stripQLTags(\"a<insert One\")",
             "a<insert One"},
            {"string utilities",
             "Print pad(\"ab\", 3) + \"/\" + pad(\"ab\", 0) + pad(\"ab\", -2) + \"/\" + "
             "Str(UBound(splitString(\"abc\", \",\"))) + \"/\" + joinArray(splitString(\"a,b\", "
             "\",\"), \"+\") + \"/\" + CStr(contains(\"Hello\", \"LL\")) + \"/\" + "
             "CStr(isNumber(\" 3.5\")) + CStr(isNumber(\"x1\")) + \"/\" + Str(Len(returnChar + "
             "tabChar)) + \"/\" + getVersion",
             "ababab//0/a+b/True/TrueFalse/2/1.2.3"},
            {"today's date form",
             "Dim t As String = today\nIf Len(t) = 10 And Mid(t, 5, 1) = \"-\" And Mid(t, 8, 1) = "
             "\"-\" Then Print \"ok\"",
             "ok"},
        };
        for (const DocumentCase& c : cases) {
            ScriptingSeams seams;
            // The target is declared before the engine because the engine's function refers to it;
            // locals are destroyed in reverse order, so the target outlives the engine.
            RecordingTarget target(c.sections);
            qlsClass engine([&target] { return &target; });
            engine.executeScript(c.script, QStringLiteral("T"), false);
            const QString printed = seams.messages.join(QLatin1Char('/'));
            QVERIFY2(printed == cr(c.printed),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), printed)));
            // Storing the pane comes first and marking the change comes last in every run, even
            // when the script only reads or its request is refused.
            QCOMPARE(target.calls,
                     QStringList{"storePane"} + c.changes + QStringList{"markChanged"});
            if (QTest::currentTestFailed()) {
                qWarning("in case: %s", c.name);
                return;
            }
        }
    }

    void shippedScriptsRun()
    {
        // The lambda reads the scripts from the program's resources, so the test runs the very
        // texts that are shipped.
        const auto shipped = [](const char* name) {
            return gorvLibrary::readText(QStringLiteral(":/res/support/Scripts/") +
                                         QLatin1String(name));
        };
        ScriptingSeams seams;
        GlobalsModule::gAutoName = true;
        // One holds a code and an insert of Two, which gives the strip script both things to
        // resolve.
        auto doc = makeDocument({{"One", "a<N>b<insert Two>"}, {"Two", "2"}});
        App()->runScript("Section List.qsc", shipped("Section List.qsc"));
        // The list is put after One, the current section, in a section of its own that does not
        // list itself.
        QCOMPARE(names(*doc), (QStringList{"One", "Contents", "Two"}));
        QCOMPARE(doc->theText[2]->text, cr("One|Two"));
        // The new Contents section must be left first, since the next script works on the section
        // in the pane.
        doc->selectRow(0);
        App()->runScript("Strip Codes.qsc", shipped("Strip Codes.qsc"));
        // The code between "a" and "b" is dropped and the insert is replaced by the text of Two,
        // "2".
        QCOMPARE(doc->wpText->Text(), QStringLiteral("ab2"));
        App()->runScript("Date Stamp.qsc", shipped("Date Stamp.qsc"));
        // The stamp is added after the text already there, in the form that today() returns.
        QCOMPARE(doc->wpText->Text(), QStringLiteral("ab2") + qlsClass::today());
        App()->runScript("Join All Sections.qsc", shipped("Join All Sections.qsc"));
        // The joined text opens in a new document that comes to the front, so it is fetched from
        // there and compared with the old one.
        docWindow* joined = App()->returnFrontDoc();
        QVERIFY(joined != doc.get());
        // The name Contents is followed by that section's text, the lines One and Two.
        QVERIFY(joined->wpText->Text().contains(cr("Contents|One|Two|")));
        // No smart pointer of the test holds this window, so it is closed by hand, with its
        // changed mark cleared beforehand.
        joined->textHasChanged(false);
        joined->close();
        // An empty script would also run without a message, so the library's text is checked
        // before it is run.
        QVERIFY(!gorvLibrary::readText(":/res/support/Scripts/library.qsc").isEmpty());
        App()->runScript("library.qsc", shipped("library.qsc"));
        // Script errors arrive as messages, so an empty list covers all the runs above at once.
        QCOMPARE(seams.messages, QStringList());
    }

    void padTooLongStopsTheScript()
    {
        ScriptingSeams seams;
        // Four characters repeated two thousand million times would be eight thousand million
        // characters, more than a 32-bit int can count. The call must end in a script error that
        // names pad, and the Print after it is not reached.
        App()->runScript(
            QStringLiteral("T"),
            QStringLiteral("Dim s As String = pad(\"abcd\", 2000000000)\nPrint \"x\""));
        QCOMPARE(seams.messages,
                 QStringList{"Script runtime error: line 1\npad: the result would be too long"});
    }

    void theMemoryLimitStopsTheScriptAndSaysSo()
    {
        ScriptingSeams seams;
        const qint64 limit = QLScript::memoryLimit;
        // The limit is lowered so that the endless loop soon meets it: each round keeps 4 million
        // characters, which take 8 million bytes at two bytes each.
        QLScript::memoryLimit = 32 * 1024 * 1024;
        App()->runScript(QStringLiteral("T"),
                         QStringLiteral("Dim kept() As String\nWhile True\n"
                                        "kept.Append pad(\"abcd\", 1000000)\nWend"));
        // The limit is static and outlives this test. It is put back before the checks, because a
        // failing check returns at once and would leave the low limit to the tests that follow.
        QLScript::memoryLimit = limit;
        QCOMPARE(seams.messages.size(), 1);
        QVERIFY2(seams.messages.first().startsWith("Script runtime error: line 3\nThe script's "
                                                   "texts and arrays would take more than 32 MB"),
                 qPrintable(seams.messages.first()));
    }

    // A script run by a script shares its caller's allowance: the caller
    // holds 16 MB and the script it runs 16 MB more, each within 32 MB.
    void aNestedScriptSharesItsCallersMemoryLimit()
    {
        ScriptingSeams seams;
        // The guard restores the limit on every way out, including the early return of a failed
        // check.
        const auto restore =
            qScopeGuard([limit = QLScript::memoryLimit] { QLScript::memoryLimit = limit; });
        QLScript::memoryLimit = 32 * 1024 * 1024;
        // Starting from one character, 22 doublings give 4194304 characters, which are 8 MB at two
        // bytes each.
        const QString text8MB =
            "Dim s As String = \"x\"\nFor i As Integer = 1 To 22\ns = s + s\nNext\n";
        // Adding "!" makes a second text of the same size, so the inner script alone holds about
        // 16 MB.
        const QString inner = text8MB + "Dim t As String = s + \"!\"\nPrint \"inner done\"";
        // The outer script also holds two such texts, s and the array element, before it starts
        // the inner one. To fit into a literal, the inner source has its quotes doubled and each
        // line break turned into a joined EndOfLine, which keeps the whole call on one line.
        App()->runScript(
            QStringLiteral("T"),
            text8MB +
                "Dim a() As String\na.Append s + \"1\"\n"
                "executeScript \"" +
                QString(inner).replace("\"", "\"\"").replace("\n", "\" + EndOfLine + \"") +
                "\", \"Inner\", False\nPrint \"outer done\"");
        // One message is the inner script's error and the other the outer script's Print; "inner
        // done" must not appear.
        QCOMPARE(seams.messages.size(), 2);
        QVERIFY2(seams.messages.first().contains("The script's texts and arrays would take more "
                                                 "than 32 MB"),
                 qPrintable(seams.messages.first()));
        // Reaching the limit ends the inner script only, and its caller carries on.
        QCOMPARE(seams.messages.last(), QStringLiteral("outer done"));
    }

    void withoutDocumentMethodsAnswerEmpty()
    {
        ScriptingSeams seams;
        // Each call answers with the empty value of its kind: an empty text, 0 or False. This
        // holds for grepReplace too, although its text comes as an argument. stripQLTags still
        // works, dropping both inserts and keeping the "b" between them.
        App()->runScript(
            QStringLiteral("T"),
            QStringLiteral("typeText \"x\"\nPrint \"[\" + getSelectedText() + getSectionName() + "
                           "getSectionText(\"\") + grepReplace(\"a\", \"a\", \"b\", False) + "
                           "joinSections(Split(\"a\"), \"\") + Str(selStart) + "
                           "CStr(switchToSection(\"a\")) + CStr(newSection(\"a\", \"b\")) + "
                           "stripQLTags(\"<insert a>b<insert c d>\") + \"]\""));
        QCOMPARE(seams.messages, QStringList{"[0FalseFalseb]"});
    }

    void clipboardAndSaveDialog()
    {
        ScriptingSeams seams;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("out.txt"));
        // The save dialog is answered with an empty path here, so askSaveFile returns False.
        App()->runScript(QStringLiteral("T"),
                         QStringLiteral("setClipboard \"clip\"\nPrint getClipboard\n"
                                        "Print CStr(askSaveFile(\"n.txt\", \"a\" + returnChar + "
                                        "\"b\"))"));
        QCOMPARE(seams.messages, (QStringList{"clip", "False"}));

        // Lines leave the program broken by line feeds, and come back as a
        // script's own.
        seams.messages.clear();
        // The text mixes a lone carriage return with a CR LF pair. Each counts as one line end, so
        // three lines go out and three come back.
        App()->runScript(QStringLiteral("T"),
                         QStringLiteral("setClipboard \"a\" + returnChar + \"b\" + Chr(13) + "
                                        "Chr(10) + \"c\"\nPrint getClipboard"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a\nb\nc"));
        QCOMPARE(seams.messages, QStringList{cr("a|b|c")});
        // This text comes from outside the scripts. Its CR LF must turn into one carriage return
        // and not two, and its lone line feed into one as well.
        QGuiApplication::clipboard()->setText(QStringLiteral("d\r\ne\nf"));
        App()->runScript(QStringLiteral("T"), QStringLiteral("Print getClipboard"));
        QCOMPARE(seams.messages.last(), cr("d|e|f"));
        // The first run had no path to write to, so the file must not exist before the second run
        // creates it.
        QVERIFY(!QFile::exists(file));
        seams.messages.clear();
        // The hook reads this member when it is called, so an answer set after the fixture was
        // built still takes effect.
        seams.saveAnswer = file;
        App()->runScript(QStringLiteral("T"),
                         QStringLiteral("Print CStr(askSaveFile(\"n.txt\", \"a\" + returnChar + "
                                        "\"b\"))"));
        QCOMPARE(seams.messages, QStringList{"True"});
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The script's carriage return is written to the file as a line feed.
        QCOMPARE(written.readAll(), QByteArray("a\nb"));
        written.close();

        // A text the disk cannot take leaves the file as it was, and says why.
        seams.messages.clear();
        {
            // Three bytes are just enough for the "a", line feed and "b" already in the file, but
            // not for the longer text. The inner block ends the limit before the file is read
            // again.
            const FileSizeLimit fullDisk(3);
            App()->runScript(QStringLiteral("T"),
                             QStringLiteral("Print CStr(askSaveFile(\"n.txt\", \"longer text\"))"));
        }
        // The reason is shown first, and then the script goes on and prints the False it was
        // given.
        QCOMPARE(seams.messages,
                 (QStringList{QStringLiteral("The file \"out.txt\" could not be written: ") +
                                  QString::fromLocal8Bit(strerror(EFBIG)),
                              "False"}));
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The old three bytes must still be there, neither emptied nor partly overwritten.
        QCOMPARE(written.readAll(), QByteArray("a\nb"));
    }

    void newDocumentBecomesFront()
    {
        ScriptingSeams seams;
        auto doc = makeDocument(threeSections);
        // The upper bound 0 means one section. The document from the fixture has three and would
        // give 2, so the line after newDocument already works on the new document.
        App()->runScript(QStringLiteral("T"),
                         QStringLiteral("newDocument\nPrint Str(UBound(getSectionList()))"));
        docWindow* created = App()->returnFrontDoc();
        QVERIFY(created != doc.get());
        QCOMPARE(seams.messages, QStringList{"0"});
        // The new document is the one marked as changed when the run ends.
        QVERIFY(created->textHasChanged());
        created->textHasChanged(false);
        created->close();
    }
};

int main(int argc, char** argv)
{
    // QTEST_MAIN would create a plain application object; these tests need the program's own App,
    // and the file types are set up before it is constructed.
    FileTypes::_Initialize();
    class App app(argc, argv);
    ScriptingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScriptingTest.moc"
