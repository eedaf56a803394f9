/*
 * Drives a CodeEditField with synthetic key events, menu commands, clipboard contents and bus
 * messages, then checks its text, caret, undo records, line table and raised events. Most tests
 * build a Field, which replaces the tick clock, opens the control and writes its text events to a
 * log, so time moves when a test changes the clock. CountingDefinition stands in for a real syntax
 * definition in the highlighting tests, and linesMatchAFreshScan compares the line table kept up
 * during edits with one built from the finished text. Tests that wait for highlighting spin the
 * event loop, because those reports arrive through the message bus.
 */
#include "codeeditor/control/CodeEditField.h"
#include "codeeditor/bus/Message.h"
#include "codeeditor/bus/MessageCenter.h"
#include "codeeditor/bus/MessageQueue.h"
#include "codeeditor/control/CaretBlinker.h"
#include "codeeditor/control/LineHighlighter.h"
#include "codeeditor/lines/HighlightContext.h"
#include "codeeditor/lines/HighlightDefinition.h"
#include "codeeditor/lines/LineManager.h"
#include "codeeditor/lines/TextLine.h"
#include "codeeditor/text/GapBuffer.h"
#include "codeeditor/undo/UndoManager.h"
#include "framework/MenuBar.h"
#include "framework/Seams.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A control opened at a fixed size with the tick clock under the test's hand.
struct Field
{
    // Fake tick count read by the hook. It stands still unless a test adds to it, so a run of keys
    // sent without touching it shares one time.
    qint64 now = 1000;
    Seams::Hooks hooks;
    // Declared before the control so that it is destroyed after it: the fake clock is still
    // installed while the control is torn down. It stays null until the constructor body fills it,
    // which is after the control itself has been constructed.
    std::unique_ptr<Seams::ScopedHooks> scoped;
    CodeEditField field;
    QStringList log;

    explicit Field(const QString& text = QString())
    {
        // Reads the member on each call, so a change to now takes effect at once. The captured
        // this also ties the fixture to its address, as do the log handlers below.
        hooks.ticks = [this] { return now; };
        scoped = std::make_unique<Seams::ScopedHooks>(hooks);
        field.resize(400, 200);
        // Has to be set before Event_Open runs. Naming the font and size here keeps the tests from
        // depending on the default font.
        field.events.Open = [](CodeEditField* f) {
            f->setTextFont(QStringLiteral("DejaVu Sans Mono"));
            f->setTextSize(12);
            f->setBackColor(0xFFFFFF);
        };
        field.Event_Open();
        // The starting text goes in before the logging handlers are attached, so a new fixture has
        // an empty log.
        field.setText(text);
        field.events.TextChanged = [this](CodeEditField*) { log << QStringLiteral("changed"); };
        field.events.TextInserted = [this](CodeEditField*, int offset, const QString& t) {
            log << QStringLiteral("inserted %1 %2").arg(offset).arg(t);
        };
        field.events.TextRemoved = [this](CodeEditField* f, int offset, const QString& t) {
            // The line table already follows the text when this is raised.
            log << QStringLiteral("removed %1 %2 lines %3").arg(offset).arg(t).arg(f->LineCount());
        };
    }
    // Sends the press straight to the control and returns once it has been handled. The control
    // needs neither a window nor focus for this, and the checks can follow on the next line.
    void key(int qtKey, const QString& text = QString(), Qt::KeyboardModifiers mods = {})
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        QCoreApplication::sendEvent(&field, &press);
    }
    // Sends one press per character. Anything but a carriage return goes out as Key_A with the
    // real character as its text, so the control has to take what it inserts from the event's text
    // and not from the key code.
    void type(const QString& text)
    {
        for (QChar c : text)
            key(c == QLatin1Char('\r') ? Qt::Key_Return : Qt::Key_A, QString(c));
    }
};

// Colours every word red and counts the lines it was asked to highlight.
class CountingDefinition : public HighlightDefinition
{
public:
    int highlighted = 0;
    // Splits the line into everything before its last character and that last character: "beta\r"
    // has size 5 and gives segments starting at 0 and 4. The incoming context is ignored and none
    // is returned, so no line's result depends on the line above it.
    std::shared_ptr<HighlightContext> highlight(const QString& text,
                                                std::vector<TextSegment>& words,
                                                const std::shared_ptr<HighlightContext>&) override
    {
        ++highlighted;
        words.push_back(TextSegment(0, int(text.size()) - 1, 0, 0xFF0000, 0, false, false, false));
        words.push_back(TextSegment(int(text.size()) - 1, 1, 3, 0, 0, false, false, false));
        return nullptr;
    }
    int isBlockStart(const QString&) override { return 0; }
    bool isBlockEnd(const QString&) override { return false; }
    // Reports the whole line as one symbol. Trimming drops the line end, so "beta\r" is found
    // under "beta".
    QHash<QString, QVariant> ScanSymbols(const QString& text) override
    {
        return {{text.trimmed(), QVariant()}};
    }
};

// Builds a second buffer and line table from the control's present text and compares them line by
// line. A table that was patched wrongly during an edit shows up as a different count, offset,
// length or delimiter length, even where the text itself is right.
bool linesMatchAFreshScan(CodeEditField& f)
{
    GapBuffer b;
    b.setText(f.Text());
    LineManager fresh(&b, 4);
    fresh.setText(f.Text());
    // Checked first so that the loop can use the same index on both tables.
    if (fresh.Count() != f.LineCount())
        return false;
    for (int i = 0; i < fresh.Count(); ++i) {
        const auto a = fresh.getLine(i);
        const auto c = f.lines->getLine(i);
        if (a->offset != c->offset || a->length() != c->length() ||
            a->delimiterLength != c->delimiterLength)
            return false;
    }
    return true;
}
} // namespace

class CodeEditFieldTest : public QObject
{
    Q_OBJECT

private slots:
    // Covers both ways of opening: without an Open handler the control falls back on its defaults,
    // while the fixture's handler replaces the font name.
    void openingAppliesDefaults()
    {
        CodeEditField plain;
        plain.Event_Open();
        QCOMPARE(plain.TextFont(), QStringLiteral("SmallSystem"));
        QVERIFY(plain.TextSelectionColor() != 0);
        Field f;
        QCOMPARE(f.field.TextFont(), QStringLiteral("DejaVu Sans Mono"));
        QVERIFY(!f.field.IgnoreRepaint());
    }

    void typingGroupsWithinThreeSeconds()
    {
        Field f;
        f.type(QStringLiteral("abc"));
        QCOMPARE(f.field.Text(), QStringLiteral("abc"));
        // Each character keeps its own undo record. The single Undo below still takes back three
        // of them, so grouping works across records and does not merge them.
        QCOMPARE(f.field.UndoMgr->UndoStack.size(), 3);
        f.field.Undo();
        QCOMPARE(f.field.Text(), QString());

        f.type(QStringLiteral("ab"));
        // The jump of 181 ticks puts c in a group of its own, so one Undo leaves "ab". Without it
        // the three letters would go together, as they did above.
        f.now += 181;
        f.type(QStringLiteral("c"));
        f.field.Undo();
        QCOMPARE(f.field.Text(), QStringLiteral("ab"));
    }

    void typingThenDeletingMakesTwoGroups()
    {
        Field f;
        f.type(QStringLiteral("abc"));
        // Ten ticks is well inside the typing window, so it is the change from typing to deleting
        // that splits the groups. The first Undo restores both deleted letters, the second removes
        // the typing, and Redo brings back the typing alone.
        f.now += 10;
        f.key(Qt::Key_Backspace, QStringLiteral("\b"));
        f.key(Qt::Key_Backspace, QStringLiteral("\b"));
        QCOMPARE(f.field.Text(), QStringLiteral("a"));
        f.field.Undo();
        QCOMPARE(f.field.Text(), QStringLiteral("abc"));
        QCOMPARE(f.field.CaretPos(), 3);
        f.field.Undo();
        QCOMPARE(f.field.Text(), QString());
        f.field.Redo();
        QCOMPARE(f.field.Text(), QStringLiteral("abc"));
    }

    void arrowKeyAndFocusLossEndAGroup()
    {
        Field f;
        f.type(QStringLiteral("a"));
        // Moves the caret to 0, so b lands in front of a and c then follows b: "a", "ba", "bca".
        // Each pause is a single tick, too short to split a group by time, which leaves the arrow
        // key and the focus loss as the causes.
        f.key(Qt::Key_Left);
        f.now += 1;
        f.type(QStringLiteral("b"));
        f.field.Event_LostFocus();
        f.now += 1;
        f.type(QStringLiteral("c"));
        QCOMPARE(f.field.UndoMgr->UndoStack[0]->EventID() != 0, true);
        f.field.Undo();
        QCOMPARE(f.field.Text(), QStringLiteral("ba"));
        f.field.Undo();
        QCOMPARE(f.field.Text(), QStringLiteral("a"));
    }

    void deletingKeys()
    {
        Field f(QStringLiteral("abc def"));
        f.key(Qt::Key_Backspace, QStringLiteral("\b"));
        QCOMPARE(f.field.Text(), QStringLiteral("abc def")); // at offset 0
        // A backspace with nothing before the caret must not leave an empty undo step.
        QCOMPARE(f.field.UndoMgr->UndoStack.size(), 0);
        f.field.setSelStart(7);
        f.key(Qt::Key_Delete, QStringLiteral("\x7f"));
        QCOMPARE(f.field.Text(), QStringLiteral("abc def"));
        // With Alt the key takes a whole word. From offset 7 it removes "def" and stops after the
        // space, at caret 4.
        f.key(Qt::Key_Backspace, QStringLiteral("\b"), Qt::AltModifier);
        QCOMPARE(f.field.Text(), QStringLiteral("abc "));
        QCOMPARE(f.field.CaretPos(), 4);
        f.field.setText(QStringLiteral("abc def"));
        f.field.setSelStart(3);
        // Forwards, the space before the word goes with it: from offset 3, " def" is removed. From
        // offset 0 there is no leading space and "abc" goes alone.
        f.key(Qt::Key_Delete, QStringLiteral("\x7f"), Qt::AltModifier);
        QCOMPARE(f.field.Text(), QStringLiteral("abc"));
        f.field.setSelStart(0);
        f.key(Qt::Key_Delete, QStringLiteral("\x7f"), Qt::AltModifier);
        QCOMPARE(f.field.Text(), QString());
    }

    void deletingASelectionIsAReplacement()
    {
        Field f(QStringLiteral("hello"));
        f.field.changeSelection(1, 3);
        f.log.clear();
        f.key(Qt::Key_Backspace, QStringLiteral("\b"));
        QCOMPARE(f.field.Text(), QStringLiteral("ho"));
        // Removing the selected "ell" is reported as an insertion of empty text at offset 1, after
        // the change event, and not as a removal. The entry ends in a space because the inserted
        // text is empty.
        QCOMPARE(f.log, (QStringList{QStringLiteral("changed"), QStringLiteral("inserted 1 ")}));
    }

    void lineEndsGoAsOneAndKeepTheTableExact()
    {
        Field f(QStringLiteral("ab\r\ncd"));
        // Offset 4 is just after the CR LF pair, which occupies offsets 2 and 3. One backspace
        // must take both characters, since removing half would leave a lone line end and a second
        // line.
        f.field.setSelStart(4);
        f.key(Qt::Key_Backspace, QStringLiteral("\b"));
        QCOMPARE(f.field.Text(), QStringLiteral("abcd"));
        QVERIFY(linesMatchAFreshScan(f.field));
        f.field.setText(QStringLiteral("ab\r\ncd"));
        f.field.setSelStart(2);
        f.key(Qt::Key_Delete, QStringLiteral("\x7f"));
        QCOMPARE(f.field.Text(), QStringLiteral("abcd"));
        // For a plain deletion the removal is reported first and the change last. The logged line
        // count is already 1, which shows that the two lines were joined before the handler ran.
        QCOMPARE(f.log.last(), QStringLiteral("changed"));
        QVERIFY(f.log.contains(QStringLiteral("removed 2 \r\n lines 1")));
        QVERIFY(linesMatchAFreshScan(f.field));
    }

    void returnInsertsTheTablesLineEnding()
    {
        Field f(QStringLiteral("ab\ncd"));
        f.field.setSelStart(1);
        // The key carries a carriage return, yet the text receives the line feed that the document
        // already uses. The second fixture has no line end to copy, and there the carriage return
        // goes in as it is.
        f.key(Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(f.field.Text(), QStringLiteral("a\nb\ncd"));
        QCOMPARE(f.field.LineCount(), 3);
        Field plain(QStringLiteral("x"));
        plain.field.setSelStart(1);
        plain.key(Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(plain.field.Text(), QStringLiteral("x\r"));
    }

    void keysTheControlLetThrough()
    {
        Field f(QStringLiteral("x"));
        // Built by hand instead of through key() because the accepted flag is read afterwards. A
        // QEvent starts out accepted, so finding it cleared means that the control ignored the key
        // and left it for others to handle.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QCoreApplication::sendEvent(&f.field, &escape);
        QVERIFY(!escape.isAccepted());
        QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, QStringLiteral("\x0b"));
        QCoreApplication::sendEvent(&f.field, &ctrl);
        QVERIFY(!ctrl.isAccepted());
        QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        QCoreApplication::sendEvent(&f.field, &shift);
        QCOMPARE(f.field.Text(), QStringLiteral("x"));
        // A KeyDown handler that returns true consumes the key, so y never reaches the text.
        f.field.events.KeyDown = [](CodeEditField*, const QString&) { return true; };
        f.type(QStringLiteral("y"));
        QCOMPARE(f.field.Text(), QStringLiteral("x"));
    }

    void tabIsTypedAndBracketsClose()
    {
        Field f;
        f.field.AutoCloseBrackets = true;
        f.key(Qt::Key_Tab, QStringLiteral("\t"));
        // The closing bracket is added behind the caret: the tab is at 0, the opening bracket at
        // 1, and the caret stays at 2 between the pair.
        f.type(QStringLiteral("("));
        QCOMPARE(f.field.Text(), QStringLiteral("\t()"));
        QCOMPARE(f.field.CaretPos(), 2);
        // With the tab selected, the bracket replaces it and no partner is added, giving "[()".
        f.field.changeSelection(0, 1);
        f.type(QStringLiteral("["));
        QCOMPARE(f.field.Text(), QStringLiteral("[()"));
    }

    void selTextAssignmentsUndoOneByOne()
    {
        Field f(QStringLiteral("abc"));
        f.field.setSelStart(1);
        f.field.setSelText(QStringLiteral("X"));
        // The first assignment leaves the caret behind X, so Y follows it. Both happen at the same
        // tick and still undo separately, unlike typed characters.
        f.field.setSelText(QStringLiteral("Y"));
        QCOMPARE(f.field.Text(), QStringLiteral("aXYbc"));
        f.field.Undo();
        QCOMPARE(f.field.Text(), QStringLiteral("aXbc"));
        f.field.Undo();
        QCOMPARE(f.field.Text(), QStringLiteral("abc"));
        // Undoing back to the starting text also clears the dirty state. Further down, setText
        // discards the undo history altogether, so the appended "!" can no longer be undone.
        QVERIFY(!f.field.IsDirty());
        f.field.AppendText(QStringLiteral("!"));
        QCOMPARE(f.field.CaretPos(), 4);
        f.field.setText(QStringLiteral("new"));
        QVERIFY(!f.field.CanUndo());
    }

    void replaceRefusedByTheBufferLeavesNoRecord()
    {
        Field f(QStringLiteral("abc"));
        // Offset 9 lies outside the three characters, and the exception must leave the undo
        // history untouched. A record left behind would let Undo try to reverse an edit that never
        // took place.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, f.field.Replace(9, 0, QStringLiteral("x"), 0));
        QVERIFY(!f.field.CanUndo());
        // A negative offset and a zero length are both ignored quietly: no exception and no undo
        // record.
        f.field.Remove(-1, 1, false);
        f.field.Remove(1, 0, false);
        QVERIFY(!f.field.CanUndo());
    }

    void undoDuringItRaisesNoInsertEvents()
    {
        Field f(QStringLiteral("ab"));
        f.field.setSelStart(2);
        f.type(QStringLiteral("c"));
        QStringList selChanges;
        f.field.events.SelChanged = [&](CodeEditField*, int line, int column, int length) {
            selChanges << QStringLiteral("%1:%2:%3").arg(line).arg(column).arg(length);
        };
        // Cleared after the typing so that the log holds just what Undo raises: one change event
        // and no insert or remove event.
        f.log.clear();
        f.field.Undo();
        QCOMPARE(f.log, QStringList{QStringLiteral("changed")});
        // One caret report for the whole undo. The line is counted from 1 while the column is the
        // number of characters before the caret, so offset 2 on the first line gives 1:2:0.
        QCOMPARE(selChanges, QStringList{QStringLiteral("1:2:0")});
    }

    void dirtyStateFollowsTheSavePoint()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("script.txt"));
        Field f(QStringLiteral("one\rtwo"));
        f.field.setDisplayDirtyLines(true);
        f.field.setSelStart(3);
        f.type(QStringLiteral("!"));
        QVERIFY(f.field.IsDirty());
        QVERIFY(f.field.lines->getLine(0)->isDirty);
        // A successful save clears the document's dirty state and the mark on the edited line.
        QVERIFY(f.field.Save(path, QString()));
        QVERIFY(!f.field.IsDirty());
        QVERIFY(!f.field.lines->getLine(0)->isDirty);
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("one!\rtwo")); // line ends as they stand
        // Being dirty depends on the distance from the saved state, not on whether anything was
        // edited: stepping back from it makes the document dirty and Redo makes it clean again.
        f.field.Undo();
        QVERIFY(f.field.IsDirty());
        f.field.Redo();
        QVERIFY(!f.field.IsDirty());
        // Steps back past the saved state and then types something else. The new edit replaces the
        // redo step that led to the saved text.
        f.field.Undo();
        f.now += 500;
        f.type(QStringLiteral("?"));
        QVERIFY(f.field.IsDirty()); // the saved text cannot be reached any more
    }

    void savingFailsSafely()
    {
        Field f(QStringLiteral("caf\u00e9"));
        f.type(QStringLiteral("x"));
        // An empty path and a missing directory both make Save return false, and the document
        // stays dirty so that the unsaved change is not forgotten.
        QVERIFY(!f.field.Save(QString(), QString()));
        QVERIFY(!f.field.Save(QStringLiteral("/nonexistent-dir/x.txt"), QString()));
        QVERIFY(f.field.IsDirty());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("roman.txt"));
        // The x was typed at offset 0, hence "xcaf" in front. In ISO-8859-1 the accented letter is
        // the single byte E9, where UTF-8 would write two, so the byte comparison shows that the
        // encoding was applied.
        QVERIFY(f.field.Save(path, QStringLiteral("ISO-8859-1")));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("xcaf\xe9"));
    }

    void clipboardCommands()
    {
        Field f(QStringLiteral("hello world"));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // Copying with nothing selected must leave the clipboard's contents alone.
        f.field._EditCopy_Action();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        f.field.changeSelection(0, 5);
        f.field.editAction(QStringLiteral("EditCut"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));
        QCOMPARE(f.field.Text(), QStringLiteral(" world"));
        QCOMPARE(f.field.CaretPos(), 0);
        f.field.setSelStart(6);
        f.type(QStringLiteral("!"));
        // The pasted line ends are mixed on purpose. They go in unchanged, and CR LF counts as one
        // break, so the text has three lines.
        QGuiApplication::clipboard()->setText(QStringLiteral("a\r\nb\nc"));
        f.field._EditPaste_Action();
        QCOMPARE(f.field.Text(), QStringLiteral(" world!a\r\nb\nc"));
        QCOMPARE(f.field.LineCount(), 3);
        // The paste follows the typed "!" at the same tick but undoes by itself, leaving " world!"
        // with its 7 characters.
        f.field.Undo();
        QCOMPARE(f.field.Text(), QStringLiteral(" world!"));
        f.field._EditSelectAll_Action();
        QCOMPARE(f.field.SelLength(), 7);
        f.field._EditClear_Action();
        QCOMPARE(f.field.Text(), QString());
    }

    void menuEnablingAndTheContextualMenu()
    {
        Field f(QStringLiteral("text"));
        // With an empty clipboard and no selection, Cut, Copy and Paste must all be disabled. The
        // second half supplies both and looks again.
        QGuiApplication::clipboard()->clear();
        f.field.EnableMenuItems();
        QVERIFY(!f.field.editAction(QStringLiteral("EditCopy"))->isEnabled());
        QVERIFY(!f.field.editAction(QStringLiteral("EditCut"))->isEnabled());
        QVERIFY(!f.field.editAction(QStringLiteral("EditPaste"))->isEnabled());
        f.field.changeSelection(0, 2);
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        f.field.EnableMenuItems();
        QVERIFY(f.field.editAction(QStringLiteral("EditClear"))->isEnabled());
        QVERIFY(f.field.editAction(QStringLiteral("EditPaste"))->isEnabled());

        QMenu empty;
        f.field.Event_ConstructContextualMenu(&empty, 0, 0);
        QCOMPARE(empty.actions().first()->text(), QStringLiteral("Cut"));
        QCOMPARE(empty.actions().size(), 6);
        QMenu own;
        own.addAction(QStringLiteral("Mine"));
        // Returning true tells the control that the handler has dealt with the menu, so the
        // standard entries are not added and "Mine" stays alone.
        f.field.events.ConstructContextualMenu = [](CodeEditField*, QMenu*, int, int) {
            return true;
        };
        f.field.Event_ConstructContextualMenu(&own, 0, 0);
        QCOMPARE(own.actions().size(), 1);
    }

    void theApplicationsEditMenuReachesTheControl()
    {
        MenuBar bar;
        // Each row gives the parent's name, the item's own name and its text. The first row has no
        // parent, which makes it the menu that the others hang from.
        bar.build(
            {{QString(), QStringLiteral("EditMenu"), QStringLiteral("Edit")},
             {QStringLiteral("EditMenu"), QStringLiteral("EditCut"), QStringLiteral("Cut")},
             {QStringLiteral("EditMenu"), QStringLiteral("EditCopy"), QStringLiteral("Copy")},
             {QStringLiteral("EditMenu"), QStringLiteral("EditPaste"), QStringLiteral("Paste")},
             {QStringLiteral("EditMenu"), QStringLiteral("EditClear"), QStringLiteral("Clear")},
             {QStringLiteral("EditMenu"), QStringLiteral("EditSelectAll"),
              QStringLiteral("Select All")}});
        MenuBar::setCurrent(&bar);
        Field f(QStringLiteral("abc"));
        // The control must hand out the menu bar's own action, not a copy. Enabling or disabling
        // it in the control then shows in the application's menu, as the checks below rely on.
        QCOMPARE(f.field.editAction(QStringLiteral("EditCopy")),
                 bar.Lookup(QStringLiteral("EditCopy")));
        f.field.EnableMenuItems();
        QVERIFY(!bar.Lookup(QStringLiteral("EditCut"))->isEnabled());
        // The command name is matched without regard to case.
        QVERIFY(f.field.HandleMenuCommand(QStringLiteral("editselectall"), 0));
        f.field.EnableMenuItems();
        QVERIFY(bar.Lookup(QStringLiteral("EditCut"))->isEnabled());
        QVERIFY(f.field.HandleMenuCommand(QStringLiteral("EditCut"), 0));
        QCOMPARE(f.field.Text(), QString());
        QMenu menu;
        f.field.Event_ConstructContextualMenu(&menu, 0, 0);
        QCOMPARE(menu.actions().first(), bar.Lookup(QStringLiteral("EditCut")));
        // The bar is a local object, so the global pointer is cleared before it goes out of scope
        // and later tests start without a menu bar.
        MenuBar::setCurrent(nullptr);
    }

    void selectionProperties()
    {
        Field f(QStringLiteral("one\r\ntwo"));
        int changes = 0;
        f.field.events.SelChanged = [&](CodeEditField*, int, int, int) { ++changes; };
        // A negative length selects backwards: from 6 by -4 covers offsets 2 to 6 and is reported
        // as start 2, length 4.
        f.field.changeSelection(6, -4);
        QCOMPARE(f.field.SelStart(), 2);
        QCOMPARE(f.field.SelLength(), 4);
        f.field.setSelStart(1);
        QCOMPARE(f.field.SelLength(), 0);
        changes = 0;
        // The caret is already at 1, so nothing has changed and no event may be raised.
        f.field.setCaretPos(1);
        QCOMPARE(changes, 0);
        // The text has CR at 3 and LF at 4, so offset 4 would split the pair. The caret is pushed
        // on in the direction it was moving: to 5 when coming from 1, and to 3 when coming back
        // from 5.
        f.field.changeSelection(4, 0); // between CR and LF, moving forward
        QCOMPARE(f.field.CaretPos(), 5);
        QCOMPARE(f.field.CaretLine(), 1);
        f.field.changeSelection(4, 0); // moving back
        QCOMPARE(f.field.CaretPos(), 3);
        // A start beyond the end is held to the text's length of 8, which leaves no room for a
        // selection.
        f.field.changeSelection(50, 10);
        QCOMPARE(f.field.SelStart(), 8);
        QCOMPARE(f.field.SelLength(), 0);
    }

    void lineAccessAndIcons()
    {
        Field f(QStringLiteral("a\rb"));
        // A line is returned with its line end, and a line number past the last gives an empty
        // string. Position lookup signals the same case with -1, since 0 is a valid offset.
        QCOMPARE(f.field.GetLine(0), QStringLiteral("a\r"));
        QCOMPARE(f.field.GetLine(1), QStringLiteral("b"));
        QCOMPARE(f.field.GetLine(2), QString());
        QCOMPARE(f.field.CharPosAtLineNum(1), 2);
        QCOMPARE(f.field.CharPosAtLineNum(5), -1);
        // Offset 3 is the end of the text, one past the last character, and still belongs to the
        // last line.
        QCOMPARE(f.field.LineNumAtCharPos(3), 1);
        QImage icon(4, 4, QImage::Format_ARGB32);
        // Setting an icon on a line that does not exist is ignored, and reading it back gives a
        // null image.
        f.field.setLineIcon(5, icon);
        QVERIFY(f.field.LineIcon(5).isNull());
        f.field.setLineIcon(1, icon);
        QVERIFY(!f.field.LineIcon(1).isNull());
        f.field.ClearLineIcons();
        QVERIFY(f.field.LineIcon(1).isNull());
    }

    void lineCountAndLongestLineReports()
    {
        Field f(QStringLiteral("short\nlonger line"));
        QList<float> widths;
        QList<int> counts;
        f.field.events.MaxLineLengthChanged = [&](CodeEditField*, float w) { widths << w; };
        f.field.events.LineCountChanged = [&](CodeEditField*, int n) { counts << n; };
        f.field.setSelStart(int(f.field.TextLength()));
        f.type(QStringLiteral("x"));
        QVERIFY(widths.isEmpty()); // grew by one character only
        // Two more characters yield one report, not two: small growth of the longest line is
        // allowed to add up before the width is reported again.
        f.type(QStringLiteral("yz"));
        QCOMPARE(widths.size(), 1);
        f.field.setSelStart(5);
        f.type(QStringLiteral("\r"));
        // The list holds a single entry, so the characters typed earlier raised no line count
        // event; just the Return did.
        QCOMPARE(counts, QList<int>{3});
        // Another line becoming the longest is measured, however small the step.
        f.field.setText(QStringLiteral("aaaa\nbb"));
        widths.clear();
        // Offset 7 is the end of the second line. It grows to 6 characters against 5 for "aaaa"
        // with its line end, so it takes over as the longest.
        f.field.setSelStart(7);
        f.type(QStringLiteral("WWWW")); // one longer than the first line
        QCOMPARE(widths.size(), 1);
    }

    void symbolRemovalKeepsReaddedSymbols()
    {
        Field f(QStringLiteral("a\nb"));
        const auto line = f.field.lines->getLine(1);
        // Puts the symbol on the line directly, so the test needs no highlighter. LineHighlighted
        // then copies it to the document's symbols.
        line->LineSymbols.insert(QStringLiteral("sym"), QVariant());
        f.field.LineHighlighted(1);
        QVERIFY(f.field.CurrentDocumentSymbols.contains(QStringLiteral("sym")));
        // The line still holds the symbol, so a removal notice must not drop it from the document.
        // Once the line's own set is cleared, the same notice takes effect.
        f.field.LineSymbolsRemoved({QStringLiteral("sym")});
        QVERIFY(f.field.CurrentDocumentSymbols.contains(QStringLiteral("sym")));
        line->LineSymbols.clear();
        f.field.LineSymbolsRemoved({QStringLiteral("sym")});
        QVERIFY(!f.field.CurrentDocumentSymbols.contains(QStringLiteral("sym")));
    }

    void backgroundHighlightingThroughTheBus()
    {
        Field f(QStringLiteral("alpha\rbeta\rgamma"));
        auto definition = std::make_shared<CountingDefinition>();
        bool complete = false;
        f.field.events.HighlightingComplete = [&](CodeEditField*) { complete = true; };
        f.field.setSyntaxDefinition(definition);
        QCOMPARE(f.field.highlighter->State(), LineHighlighter::StateRunning);
        // Spins the event loop until the report arrives, since highlighting goes on after
        // setSyntaxDefinition returns.
        QTRY_VERIFY(complete);
        QCOMPARE(definition->highlighted, 3);
        QVERIFY(f.field.lines->getLine(1)->highlighted);
        QVERIFY(f.field.CurrentDocumentSymbols.contains(QStringLiteral("beta")));
        // Reset before typing, otherwise the next wait would pass on the earlier report.
        complete = false;
        f.field.setSelStart(2);
        f.type(QStringLiteral("x"));
        QTRY_VERIFY(complete);
        // Three lines were highlighted at first and one more after the edit: just the changed line
        // is done again.
        QCOMPARE(definition->highlighted, 4);
        f.field.setSyntaxDefinition(nullptr);
        QVERIFY(complete);
        QVERIFY(f.field.CurrentDocumentSymbols.isEmpty());
    }

    // A burst of keys, each highlighted before the next, leaves one report of
    // the finished highlighting waiting on the bus, not one per key. The bus
    // may deliver between keys on a slow machine, so the count waiting is
    // checked at every key rather than the reports delivered.
    void highlightingReportsOfABurstAreOne()
    {
        Field f(QStringLiteral("alpha"));
        int completions = 0;
        f.field.events.HighlightingComplete = [&](CodeEditField*) { ++completions; };
        f.field.setSyntaxDefinition(std::make_shared<CountingDefinition>());
        for (int i = 0; i < 100; ++i) {
            f.type(QStringLiteral("x"));
            // Letting the highlighter stop before the next key gives each of the 100 keys a
            // finished run of its own, which is the case where reports could pile up.
            QTRY_COMPARE(f.field.highlighter->State(), LineHighlighter::StateNotRunning);
            QVERIFY(MessageCenter::queue->pending() <= 1);
        }
        QTRY_VERIFY(completions >= 1 && MessageCenter::queue->pending() == 0);
    }

    void messagesFromStrangersAreIgnored()
    {
        Field f(QStringLiteral("abc"));
        int stranger = 0;
        // The address of a local integer serves as a sender that the control does not know. The
        // kind is a real one, so the sender alone must cause the message to be ignored.
        Message m(&stranger, &stranger);
        m.addInfo(1, LineManager::KindLineCountChanged);
        int counts = 0;
        f.field.events.LineCountChanged = [&](CodeEditField*, int) { ++counts; };
        f.field.receiveMessage(m);
        // The reverse case: the sender is the control's own line table, but the kind is not one it
        // handles.
        Message unknownKind(f.field.lines.get(), f.field.lines.get());
        unknownKind.addInfo(1, 0);
        f.field.receiveMessage(unknownKind);
        QCOMPARE(counts, 0);
    }

    void appearanceCaches()
    {
        Field f(QStringLiteral("x"));
        f.field.setTextHeight(12);
        // A requested height of 12 reads back as 13. That value then acts as a marker: it survives
        // a font name differing just in case, and disappears when the new text size forces a fresh
        // measurement.
        QCOMPARE(f.field.TextHeight(), 13);
        f.field.setTextFont(QStringLiteral("dejavu sans mono")); // same name: nothing changes
        QCOMPARE(f.field.TextHeight(), 13);
        f.field.setTextSize(14);
        QVERIFY(f.field.TextHeight() != 13);
        f.field.setEnableLineFoldings(true);
        // Folding marks take no room by themselves; the gutter stays closed until line numbers are
        // shown.
        QCOMPARE(f.field.GutterWidth(), 0);
        f.field.setDisplayLineNumbers(true);
        // Both figures are read while folding is on, because switching it off changes the gutter.
        // Their difference must equal the gutter's width without folding.
        const int withFolds = f.field.GutterWidth();
        const int foldColumn = f.field.FoldingOffset();
        f.field.setEnableLineFoldings(false);
        QCOMPARE(withFolds - foldColumn, f.field.GutterWidth());
        // Zero stands for "use the default" here, so a non-zero colour comes back. The right
        // margin treats zero the same way but keeps a negative value as given.
        f.field.setTextSelectionColor(0);
        QVERIFY(f.field.TextSelectionColor() != 0);
        f.field.setRightMarginAtPixel(-5);
        QCOMPARE(f.field.RightMarginAtPixel(), -5);
        f.field.setRightMarginAtPixel(0);
        QVERIFY(f.field.RightMarginAtPixel() > 0);
    }

    void redoOfAForwardDeleteKeepsTheCaret()
    {
        Field f(QStringLiteral("abcd"));
        f.field.setSelStart(1);
        f.key(Qt::Key_Delete, QStringLiteral("\x7f"));
        f.field.Undo();
        QCOMPARE(f.field.Text(), QStringLiteral("abcd"));
        // Deleting forwards leaves the caret where it was, so after Redo it must be at 1, in front
        // of c.
        f.field.Redo();
        QCOMPARE(f.field.Text(), QStringLiteral("acd"));
        QCOMPARE(f.field.CaretPos(), 1);
    }

    void aShownControlTypesAndPaints()
    {
        CodeEditField field;
        field.resize(300, 120);
        field.show();
        // Unlike the other tests, this one needs a real window. Painting and focus depend on it
        // being exposed, so the keys wait until then.
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        field.activateWindow();
        field.setFocus();
        QTest::keyClicks(&field, QStringLiteral("hi\tthere"));
        QTest::keyClick(&field, Qt::Key_Return);
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.Text(), QStringLiteral("hi\tthere"));
        // Requests a repaint and runs the event loop so that painting takes place while the test
        // is still active.
        field.update();
        QCoreApplication::processEvents();
        QCOMPARE(field.LineCount(), 1);
    }

    void focusAndTheCurrentField()
    {
        // Also relies on the tests before it, among them the one that gave a shown control the
        // focus, having left no current field behind.
        QCOMPARE(CodeEditField::CurrentFocusedField(), nullptr);
        auto f = std::make_unique<Field>(QStringLiteral("x"));
        f->field.Event_GotFocus();
        QCOMPARE(CodeEditField::CurrentFocusedField(), &f->field);
        QCOMPARE(f->field.caretBlinker->Mode(), 2);
        // Losing focus does not clear the current field. Closing the control does, so the pointer
        // does not outlive it.
        f->field.Event_LostFocus();
        QCOMPARE(CodeEditField::CurrentFocusedField(), &f->field);
        f->field.Event_Close();
        QCOMPARE(CodeEditField::CurrentFocusedField(), nullptr);
    }
};

// Supplies main and runs the private slots in the order they are declared. The moc include after
// it is needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CodeEditFieldTest)
#include "CodeEditFieldTest.moc"
