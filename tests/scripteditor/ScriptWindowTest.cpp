/*
 * Drives script windows by calling their handlers and menu commands directly, then reads the
 * result back from the editor, the status field and the menu items. Each test builds its own
 * windows, sets a text and a selection, acts and compares; line numbers and text positions passed
 * to the editor count from 0. The settings on scriptModule are static and outlive a window, so
 * tests set the values they depend on, and cleanup() turns the shading flags off. Beeps, the
 * option key, messages and the save dialog go through hooks that last as long as their ScopedHooks
 * object.
 */
#include "scripteditor/ScriptWindow.h"
#include "codeeditor/completion/AutocompleteOptions.h"
#include "codeeditor/completion/PaTrie.h"
#include "codeeditor/control/CodeEditField.h"
#include "framework/FontSubstitutions.h"
#include "framework/MenuItem.h"
#include "framework/Seams.h"
#include "scripteditor/FindWindow.h"
#include "scripteditor/SimpleEditFieldControls.h"
#include "scripteditor/scriptEditorModule.h"
#include "scripting/qlsClass.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Owns one window for the length of a test, so it is destroyed even when a failed check returns
// early. The arrow reaches the window itself, and editor() its text field.
struct Window
{
    Window() : w(std::make_unique<ScriptWindow>()) {}
    ScriptWindow* operator->() const { return w.get(); }
    CodeEditField& editor() const { return *w->TestField; }
    std::unique_ptr<ScriptWindow> w;
};

void select(CodeEditField& e, int start, int length)
{
    // The start goes first, as the length is counted from it. A length of 0 leaves just a caret.
    e.setSelStart(start);
    e.setSelLength(length);
}

} // namespace

class ScriptWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and each data row, failed ones included, so a shading flag cannot leak
    // into the next.
    void cleanup()
    {
        scriptModule::currentLineHighlight = false;
        scriptModule::alternateLineHighlight = false;
    }

    void selectionShownInStatusBar()
    {
        Window w;
        QString text;
        for (int i = 1; i <= 12; ++i)
            text += QStringLiteral("line number %1\r").arg(i);
        w.editor().setText(text);
        select(w.editor(), 0, 0);
        QCOMPARE(w->fieldInfo->TextSelectionInfo(), QStringLiteral("1:0"));
        select(w.editor(), w.editor().CharPosAtLineNum(11) + 3, 5);
        QCOMPARE(w->fieldInfo->TextSelectionInfo(), QStringLiteral("12:3 (5)"));
        QCOMPARE(w->lastLine, 12);
    }

    void lineShading_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("alternate");
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("shaded");
        QTest::addColumn<uint>("colour");
        // The caret stands on line 1.
        QTest::newRow("both, caret line") << true << true << 1 << true << 0xEEEEEEu;
        QTest::newRow("both, even line") << true << true << 2 << true << 0xEDF3FFu;
        QTest::newRow("both, odd line") << true << true << 3 << false << 0u;
        QTest::newRow("alternate only, caret line") << false << true << 1 << false << 0u;
        QTest::newRow("alternate only, line 0") << false << true << 0 << true << 0xEDF3FFu;
        QTest::newRow("none") << false << false << 1 << false << 0u;
    }

    void lineShading()
    {
        QFETCH(bool, current);
        QFETCH(bool, alternate);
        QFETCH(int, line);
        QFETCH(bool, shaded);
        QFETCH(uint, colour);
        Window w;
        w.editor().setText(QStringLiteral("a\rb\rc\rd\r"));
        select(w.editor(), 2, 0);
        scriptModule::currentLineHighlight = current;
        scriptModule::alternateLineHighlight = alternate;
        // Rows without shading expect 0, so the handler must leave the colour at 0 when it returns
        // false.
        quint32 c = 0;
        QCOMPARE(w->TestField_UseBackgroundColorForLine(line, c), shaded);
        QCOMPARE(uint(c), colour);
    }

    void completion()
    {
        Window w;
        auto options =
            w.editor().events.AutocompleteOptionsForPrefix(&w.editor(), QStringLiteral("ret"));
        // The word must be offered once, without a double. The next check shows that script
        // commands are offered beside the language's own words.
        QCOMPARE(options->Options.count(QStringLiteral("return")), 1);
        QVERIFY(options->Options.contains(QStringLiteral("returnChar")));
        QVERIFY(w.editor()
                    .events.AutocompleteOptionsForPrefix(&w.editor(), QStringLiteral("zzq"))
                    ->Options.isEmpty());

        bool option = false;
        Seams::Hooks hooks;
        // Captures the variable by reference, so setting option further down changes the answer
        // without installing the hooks again.
        hooks.optionKey = [&option] { return option; };
        Seams::ScopedHooks scoped(hooks);
        // Completion starts on a tab with the last argument true. Another key, a false argument or
        // a held option key each prevent it.
        auto& trigger = w.editor().events.ShouldTriggerAutocomplete;
        QVERIFY(trigger(&w.editor(), QStringLiteral("\t"), true));
        QVERIFY(!trigger(&w.editor(), QStringLiteral("\t"), false));
        QVERIFY(!trigger(&w.editor(), QStringLiteral("a"), true));
        option = true;
        QVERIFY(!trigger(&w.editor(), QStringLiteral("\t"), true));
    }

    void completedCommandsAreCommandsScriptsCanCall()
    {
        Window w;
        // Supplies the names that scripts can call. A completed command missing from them would be
        // offered to the user and then fail when run.
        const qlsClass commands;
        QStringList offered;
        // Gathers the words by asking for each letter in turn. The common beginning that
        // wordsForPrefix also gives back is not needed here.
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            QString common;
            offered += w->MyAutocomplete->wordsForPrefix(QString(QChar(letter)), common);
        }
        // Without this check an empty list would pass the loop below unnoticed.
        QVERIFY(offered.contains(QStringLiteral("switchToSection")));
        // The language's words are all lower case; the mixed-case ones are commands.
        for (const QString& word : offered)
            if (word != word.toLower())
                QVERIFY2(commands.scriptMethods().contains(word), qPrintable(word));
    }

    void lineCommands_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("newStart");
        QTest::addColumn<int>("newLength");
        // How many times Undo must run to give the first text back. Adding marks or indenting is
        // one step for the whole block, while removing marks takes one step for each mark.
        QTest::addColumn<int>("undoSteps");
        // The caret at 3 stands inside the second line, which starts at 2. Afterwards the whole
        // line is selected without its line end: five characters and the mark make 6.
        QTest::newRow("comment one line") << "a\rx = 1\rb" << 3 << 0 << "comment"
                                          << "a\r'x = 1\rb" << 2 << 6 << 1;
        QTest::newRow("uncomment one line") << "a\r'x = 1\rb" << 3 << 0 << "comment"
                                            << "a\rx = 1\rb" << 2 << 5 << 1;
        // The mark counts only in the first column. After blanks it does not, so the line is
        // treated as plain and gets a second mark in front.
        QTest::newRow("blanks before mark") << "  'x\r" << 0 << 0 << "comment"
                                            << "'  'x\r" << 0 << 5 << 1;
        // The first line decides for the block. It is plain here, so the second line gets a
        // further mark on top of its own, and one later removal brings it back as it was.
        QTest::newRow("first plain: all get a mark") << "a\r'b\rc\r" << 0 << 5 << "comment"
                                                     << "'a\r''b\r'c\r" << 0 << 9 << 1;
        // The first line is marked, so marks are taken off. The plain line between stays as it is,
        // and the two removals make two undo steps.
        QTest::newRow("first marked: marks removed") << "'a\rb\r'c\r" << 0 << 6 << "comment"
                                                     << "a\rb\rc\r" << 0 << 5 << 2;
        // The selection runs from 5 to 17, from inside line2 to inside line4. The result starts at
        // 3, the beginning of line2, and covers three lines of six characters and two line ends,
        // 20 in all.
        QTest::newRow("mid-line selection touches 3 lines")
            << "l1\rline2\rline3\rline4\rl5" << 5 << 12 << "comment"
            << "l1\r'line2\r'line3\r'line4\rl5" << 3 << 20 << 1;
        // The selection ends at 4, the start of the empty third line, which therefore counts as
        // touched and gets a mark too.
        QTest::newRow("ending after a line end touches the next line")
            << "a\rb\r\rc" << 0 << 4 << "comment"
            << "'a\r'b\r'\rc" << 0 << 7 << 1;
        QTest::newRow("last lines without final line end") << "a\rb" << 0 << 3 << "comment"
                                                           << "'a\r'b" << 0 << 5 << 1;
        // Three blanks go in at the start of the line, wherever the caret stands in it.
        QTest::newRow("indent right") << "a\rb" << 2 << 0 << "right"
                                      << "a\r   b" << 2 << 4 << 1;
        QTest::newRow("indent right, empty line") << "a\r\rb" << 2 << 0 << "right"
                                                  << "a\r   \rb" << 2 << 3 << 1;
        // At most three blanks are taken away, so two of the five are left.
        QTest::newRow("outdent five spaces") << "     x" << 0 << 0 << "left"
                                             << "  x" << 0 << 3 << 1;
        QTest::newRow("outdent two spaces") << "  x" << 0 << 0 << "left"
                                            << "x" << 0 << 1 << 1;
        // A tab is not taken for blanks, so the text stays as it is, and the Undo that follows
        // must not change it either.
        QTest::newRow("outdent tab") << "\tx" << 0 << 0 << "left"
                                     << "\tx" << 0 << 2 << 1;
        // Text pasted from elsewhere keeps its own line ends.
        QTest::newRow("comment LF lines") << "a\nb\nc" << 0 << 5 << "comment"
                                          << "'a\n'b\n'c" << 0 << 8 << 1;
        // The two characters of a line end count as one break, but both count in the lengths: 9
        // before, and 7 once two marks are gone.
        QTest::newRow("uncomment CR LF lines") << "'a\r\n'b\r\nc" << 0 << 9 << "comment"
                                               << "a\r\nb\r\nc" << 0 << 7 << 2;
        // The selection ends at 4, the start of the line with c, so that line is indented as well.
        QTest::newRow("indent LF lines") << "a\nb\nc" << 2 << 2 << "right"
                                         << "a\n   b\n   c" << 2 << 9 << 1;
        QTest::newRow("outdent CR LF lines") << "   a\r\n   b" << 0 << 9 << "left"
                                             << "a\r\nb" << 0 << 4 << 1;
    }

    void lineCommands()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, command);
        QFETCH(QString, result);
        QFETCH(int, newStart);
        QFETCH(int, newLength);
        QFETCH(int, undoSteps);
        Window w;
        CodeEditField& e = w.editor();
        e.setText(text);
        select(e, selStart, selLength);
        // One command both sets and removes marks, so the rows for both directions use the same
        // word. Other rows indent, where "left" takes blanks away and "right" adds them.
        if (command == QLatin1String("comment"))
            w->_EditComment_Action();
        else
            w->indentLeftOrRight(command == QLatin1String("left"));
        QCOMPARE(e.Text(), result);
        QCOMPARE(e.SelStart(), newStart);
        QCOMPARE(e.SelLength(), newLength);
        // A row whose text stays the same cannot expect a modified window.
        if (result != text) {
            QVERIFY(e.IsDirty());
            QVERIFY(w->isWindowModified());
        }
        for (int i = 0; i < undoSteps; ++i)
            e.Undo();
        QCOMPARE(e.Text(), text);
    }

    void commentCaption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("caption");
        QTest::newRow("marked line") << "'x\r" << 0 << "Uncomment";
        QTest::newRow("blanks then mark") << "  'x\r" << 0 << "Comment";
        // A mark on a later line of the selection is enough for Uncomment, though the first line
        // is plain.
        QTest::newRow("third line marked") << "a\rb\r'c\r" << 6 << "Uncomment";
        QTest::newRow("plain") << "a\rb\r" << 3 << "Comment";
        QTest::newRow("second LF line marked") << "a\n'b\n" << 4 << "Uncomment";
    }

    void commentCaption()
    {
        QFETCH(QString, text);
        QFETCH(int, selLength);
        QFETCH(QString, caption);
        Window w;
        w.editor().setText(text);
        select(w.editor(), 0, selLength);
        // The caption is worked out when the menu items are enabled, so this has to run after the
        // selection is set and before the caption is read.
        w->TestField_EnableMenuItems();
        QCOMPARE(w->menuItem(QStringLiteral("EditComment"))->Caption(), caption);
    }

    void undoRedoAndSaveEnabling()
    {
        Window w;
        // Brings the menu up to date before each look, as the state of an item changes only when
        // the items are enabled again.
        auto enabled = [&w](const char* name) {
            w->EnableMenuItems();
            return w->menuItem(QString::fromLatin1(name))->isEnabled();
        };
        QVERIFY(!enabled("EditUndo"));
        QVERIFY(!enabled("EditRedo"));
        QVERIFY(enabled("FileSave")); // untitled
        // With a file of its own and no changes, the window has nothing to save. The file need not
        // exist, since just its path is held.
        w->document = std::make_shared<const QFileInfo>(QStringLiteral("/nowhere/a.qsc"));
        QVERIFY(!enabled("FileSave"));
        w.editor().setSelText(QStringLiteral("x"));
        QVERIFY(enabled("EditUndo"));
        QVERIFY(enabled("FileSave"));
        w.editor().Undo();
        QVERIFY(enabled("EditRedo"));
        // Typing after an undo drops what could have been redone.
        w.editor().setSelText(QStringLiteral("y"));
        QVERIFY(!enabled("EditRedo"));
    }

    void settingsChecks()
    {
        Window w;
        // No item in the size menu stands for 13, so none may be checked.
        scriptModule::fontSize = 13;
        w->EnableMenuItems();
        for (int i = 0; i < 6; ++i)
            QVERIFY(!w->menuItem(QStringLiteral("ScriptTextSize"), i)->isChecked());
        QVERIFY(w->HandleMenuCommand(QStringLiteral("ScriptTextSize"), 4));
        QCOMPARE(scriptModule::fontSize, 18);
        // The choice goes to the shared setting and to the editor already open.
        QCOMPARE(w.editor().TextSize(), 18);
        w->EnableMenuItems();
        QVERIFY(w->menuItem(QStringLiteral("ScriptTextSize"), 4)->isChecked());

        const bool before = scriptModule::showInvisibles;
        // Sent twice, so that the shared setting ends as it began. Between the two, the open
        // editor must follow it.
        w->HandleMenuCommand(QStringLiteral("SettingsShowInvisibles"), 0);
        QCOMPARE(w.editor().DisplayInvisibleCharacters(), !before);
        w->HandleMenuCommand(QStringLiteral("SettingsShowInvisibles"), 0);
        QCOMPARE(scriptModule::showInvisibles, before);
    }

    void compileErrorMarksEveryWindow()
    {
        // The window looks up an error's text here by its number. The test supplies its own table,
        // so number 7 has a known text.
        scriptModule::qlsErrors = std::make_shared<QHash<int, QString>>();
        scriptModule::qlsErrors->insert(7, QStringLiteral("Syntax does not make sense."));
        Window ran;
        Window other; // never ran a script
        for (ScriptWindow* w : {ran.w.get(), other.w.get()})
            w->TestField->setText(QStringLiteral("a\rb\rDim x As\rc"));
        // Marks and clears once, so that this window has an empty error list while the other has
        // none yet. Marking has to work from both states.
        ran->markCompileError(0, 7);
        ran->clearErrorMarks();
        QVERIFY(ran->TestField->LineIcon(0).isNull());
        QVERIFY(ran->errorList && ran->errorList->isEmpty());
        ran->markCompileError(2, 7);
        other->markCompileError(2, 7);
        for (ScriptWindow* w : {ran.w.get(), other.w.get()}) {
            QCOMPARE(w->errorList->value(2), 7);
            // Marking also selects the line, without its line end.
            QCOMPARE(w->TestField->SelText(), QStringLiteral("Dim x As"));
            QVERIFY(!w->TestField->LineIcon(2).isNull());
        }
        // The line has no error, so a click beside it leaves the status field empty.
        ran->TestField_GutterClicked(1);
        QCOMPARE(ran->fieldInfo->text, QString());
        ran->TestField_GutterClicked(2);
        QCOMPARE(ran->fieldInfo->text, QStringLiteral("Syntax does not make sense."));

        // A line the text lacks only beeps.
        int beeps = 0;
        Seams::Hooks hooks;
        hooks.beep = [&beeps] { ++beeps; };
        Seams::ScopedHooks scoped(hooks);
        other->markCompileError(40, 7);
        QCOMPARE(beeps, 1);
        QVERIFY(other->TestField->LineIcon(40).isNull());
    }

    void hoverWord_data()
    {
        QTest::addColumn<QString>("line");
        // Counts the gaps between characters, from 0 up to and including the length. At the end of
        // "a typeText", at 10, the word before still counts, while -1 and one past the end give an
        // empty word.
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("word");
        QTest::newRow("inside the name") << "  typeText(x)" << 5 << "typeText";
        QTest::newRow("at the name's start") << "  typeText(x)" << 2 << "typeText";
        QTest::newRow("the x alone") << "  typeText(x)" << 11 << "x";
        // Offset 1 lies between the two blanks, so no word touches it.
        QTest::newRow("between boundaries") << "  typeText(x)" << 1 << "";
        QTest::newRow("underscore splits") << "get_name" << 1 << "get";
        QTest::newRow("end of last line") << "a typeText" << 10 << "typeText";
        QTest::newRow("tab before the word") << "\ttypeText" << 3 << "typeText";
        QTest::newRow("offset below 0") << "abc" << -1 << "";
        QTest::newRow("offset past the end") << "abc" << 4 << "";
    }

    void hoverWord()
    {
        QFETCH(QString, line);
        QFETCH(int, offset);
        QFETCH(QString, word);
        Window w;
        QCOMPARE(w->grabWordFast(line, offset), word);
    }

    void pointerShowsHelpAndTheGutterArrow()
    {
        Window w;
        w->show();
        // The window must really be on the screen before the pointer moves, or the moves would not
        // reach it.
        QVERIFY(QTest::qWaitForWindowExposed(w.w.get()));
        w.editor().setText(QStringLiteral("  typeText(x)"));
        int x = 0;
        int y = 0;
        // Position 5 lies inside typeText, which takes up 2 to 10, so the help for that command is
        // expected.
        w.editor().XYAtCharPos(5, x, y);
        // Moves without a button reach the editor the way the platform sends them.
        QTest::mouseMove(&w.editor(), QPoint(x, y - 2));
        QTRY_COMPARE(w->fieldInfo->text, scriptModule::qlCommandsList->Lookup("typeText"));
        // Two pixels from the left edge is the gutter, where the pointer turns into an arrow.
        // Moving back over the text must restore the text cursor.
        QTest::mouseMove(&w.editor(), QPoint(2, y - 2));
        QTRY_COMPARE(w.editor().cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(&w.editor(), QPoint(x, y - 2));
        QTRY_COMPARE(w.editor().cursor().shape(), Qt::IBeamCursor);
    }

    void firstWindowHasTheSessionsMonospacedFont()
    {
        // Installed before the first window is made, since that window chooses the font.
        FontSubstitutions::install();
        // With no name and size 0 the module is as it is before a first window, whatever earlier
        // tests have set.
        scriptModule::fontName.clear();
        scriptModule::fontSize = 0;
        Window first;
        QVERIFY(!scriptModule::fontName.isEmpty());
        QCOMPARE(first.editor().TextFont(), scriptModule::fontName);
        QCOMPARE(first.editor().TextSize(), 14);
        // Asks for the font that is really used, since a name alone would not show that a
        // proportional one had been put in its place.
        QVERIFY(QFontInfo(QFont(scriptModule::fontName)).fixedPitch());
        Window later;
        QCOMPARE(later.editor().TextFont(), first.editor().TextFont());
        QCOMPARE(later.editor().TextSize(), first.editor().TextSize());
    }

    void closePrompt()
    {
        // 0 stands for Save, 1 for Don't Save and 2 for Cancel. The hooks read it by reference, so
        // it can change between two closes.
        int answer = 0;
        int asked = 0;
        QString path;
        Seams::Hooks hooks;
        hooks.message = [&](QWidget*, const Seams::MessageSpec& spec) {
            ++asked;
            // Finds the button by its caption and returns its place, so the test does not depend
            // on the order of the buttons.
            return int(spec.buttons.indexOf(answer == 0   ? QStringLiteral("Save")
                                            : answer == 1 ? QStringLiteral("Don't Save")
                                                          : QStringLiteral("Cancel")));
        };
        hooks.saveFile = [&path](QWidget*, const QString&, const QString&, const QString&) {
            return path;
        };
        Seams::ScopedHooks scoped(hooks);

        Window clean;
        // The window belongs to the unique_ptr. If closing deleted it as well, it would be deleted
        // twice.
        clean.w->setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(clean->close());
        QCOMPARE(asked, 0);

        Window changed;
        changed.w->setAttribute(Qt::WA_DeleteOnClose, false);
        changed.editor().setSelText(QStringLiteral("x"));
        answer = 0; // Save, then cancel the save dialog
        // Saving was chosen but no file was, so the window must stay open with its text. Closing
        // then would lose the changes.
        QVERIFY(!changed->close());
        answer = 2; // Cancel
        QVERIFY(!changed->close());
        QCOMPARE(changed.editor().Text(), QStringLiteral("x"));
        answer = 1; // Don't Save
        QVERIFY(changed->close());
        // One question for each of the three closes. The unchanged window before them asked
        // nothing.
        QCOMPARE(asked, 3);
    }

    void symbolMenuInTextOrder()
    {
        // A hash keeps no order, and the symbols are put in out of order as well, so the entries
        // must be sorted by offset: 0, 40, 90.
        QHash<QString, DocumentSymbol> symbols;
        symbols.insert(QStringLiteral("b"),
                       DocumentSymbol(QStringLiteral("run"), 40, QStringLiteral("method")));
        symbols.insert(QStringLiteral("a"),
                       DocumentSymbol(QStringLiteral("Tool"), 0, QStringLiteral("Class")));
        symbols.insert(QStringLiteral("c"),
                       DocumentSymbol(QStringLiteral("stop"), 90, QStringLiteral("Method")));
        const auto entries = SimpleEditFieldControls::symbolMenuEntries(symbols);
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0].first, QStringLiteral("Tool"));
        // Methods are set in by four blanks below the class, whether the kind is written "method"
        // or "Method".
        QCOMPARE(entries[1].first, QStringLiteral("    run"));
        QCOMPARE(entries[2].first, QStringLiteral("    stop"));

        const QImage classIcon = SimpleEditFieldControls::ImageForSymbol(QStringLiteral("Class"));
        const QImage otherIcon =
            SimpleEditFieldControls::ImageForSymbol(QStringLiteral("property"));
        QCOMPARE(classIcon.size(), QSize(11, 11));
        // The mask drops the low four bits of each colour part, so small differences in drawing do
        // not matter.
        QCOMPARE(QColor(classIcon.pixel(0, 0)).rgb() & 0xF0F0F0u, 0x9090C0u);
        QCOMPARE(QColor(otherIcon.pixel(0, 0)).rgb() & 0xF0F0F0u, 0x808080u);
    }

    void replaceAllInFocusedEditor()
    {
        Window w;
        CodeEditField& e = w.editor();
        e.setText(QStringLiteral("a b a c a"));
        // Replacing works on the editor that has the focus. This window is never shown, so the
        // event is called by hand.
        e.Event_GotFocus();
        QCOMPARE(CodeEditField::CurrentFocusedField(), &e);
        int beeps = 0;
        Seams::Hooks hooks;
        hooks.beep = [&beeps] { ++beeps; };
        Seams::ScopedHooks scoped(hooks);
        FindWindow::lastSearchTerm = QStringLiteral("a");
        FindWindow::lastReplaceTerm = QStringLiteral("aa");
        FindWindow* find = FindWindow::instance();
        FindWindow::replaceAll();
        // The new text contains the term itself. The search must go on after each replacement, or
        // it would find its own "aa" again without end.
        QCOMPARE(e.Text(), QStringLiteral("aa b aa c aa"));
        QCOMPARE(find->results->text(), QStringLiteral("3 Replaced"));
        QCOMPARE(beeps, 1);
        // The caret ends after the last replacement, which is the end of the text: 12 characters.
        QCOMPARE(e.CaretPos(), 12);
        // A single Undo takes back the three replacements together.
        e.Undo();
        QCOMPARE(e.Text(), QStringLiteral("a b a c a"));

        // With nothing to look for, the search fails with a beep, and the empty term is not added
        // to the list of terms.
        find->txtToFind->setEditText(QString());
        QVERIFY(!FindWindow::findNext());
        QCOMPARE(beeps, 2);
        find->close();
        QVERIFY(!FindWindow::CurrentFindWindow);
        QCOMPARE(FindWindow::findTerms->Count(), 1); // "a" once
    }
};

QTEST_MAIN(ScriptWindowTest)
#include "ScriptWindowTest.moc"
