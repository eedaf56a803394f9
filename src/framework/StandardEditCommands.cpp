/*
 * Answers five edit commands for whichever of Qt's three text controls has the focus. enable asks
 * abilitiesOf what the control can do and turns on the matching menu items; perform turns the
 * command's name into a Command and calls the control. Both try the classes by qobject_cast, which
 * gives null for a null or foreign widget, so such a focus is left alone. Nothing is remembered
 * between calls: the control is looked at afresh.
 */
#include "framework/StandardEditCommands.h"

#include "framework/MenuBar.h"
#include "framework/TextFunctions.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace StandardEditCommands {
namespace {

enum class Command { None, Cut, Copy, Paste, Clear, SelectAll };

// The names match without regard to case, so "editcut" gives Cut. An unknown name gives None,
// which makes perform return false before it looks at the control.
Command commandOf(const QString& name)
{
    static const struct
    {
        const char* name;
        Command command;
    } table[] = {{"EditCut", Command::Cut},
                 {"EditCopy", Command::Copy},
                 {"EditPaste", Command::Paste},
                 {"EditClear", Command::Clear},
                 {"EditSelectAll", Command::SelectAll}};
    for (const auto& entry : table)
        if (TextEquals(name, QString::fromLatin1(entry.name)))
            return entry.command;
    return Command::None;
}

// What a control can do now, whatever its class.
struct Abilities
{
    bool selection = false;
    bool writable = false;
    bool paste = false;
    bool text = false;
    bool allSelected = false;
};

// A template, because QTextEdit and QPlainTextEdit share these calls by name but have no common
// base class that declares them.
template <typename Edit> Abilities textEditAbilities(Edit* edit)
{
    Abilities a;
    a.selection = edit->textCursor().hasSelection();
    a.writable = !edit->isReadOnly();
    a.paste = a.writable && edit->canPaste();
    a.text = !edit->document()->isEmpty();
    const QTextCursor cursor = edit->textCursor();
    // characterCount includes the final paragraph end, which a selection cannot cover: for "abc"
    // it is 4, and a full selection runs from 0 to 3.
    a.allSelected = a.text && cursor.selectionStart() == 0 &&
                    cursor.selectionEnd() == edit->document()->characterCount() - 1;
    return a;
}

bool abilitiesOf(QWidget* focus, Abilities& a)
{
    if (auto* edit = qobject_cast<QTextEdit*>(focus)) {
        a = textEditAbilities(edit);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        a = textEditAbilities(plain);
    } else if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        a.selection = line->hasSelectedText();
        a.writable = !line->isReadOnly();
        a.paste = a.writable;
        a.text = !line->text().isEmpty();
        a.allSelected = a.text && line->selectedText().size() == line->text().size();
    } else {
        return false;
    }
    return true;
}

template <typename Edit> void performOn(Edit* edit, Command command)
{
    switch (command) {
    case Command::Cut:
        edit->cut();
        break;
    case Command::Copy:
        edit->copy();
        break;
    case Command::Paste:
        edit->paste();
        break;
    case Command::Clear: {
        // textCursor returns a copy, so the changed cursor has to be set again. Unlike cut, this
        // leaves the clipboard as it was.
        QTextCursor cursor = edit->textCursor();
        cursor.removeSelectedText();
        edit->setTextCursor(cursor);
        break;
    }
    case Command::SelectAll:
        edit->selectAll();
        break;
    case Command::None:
        break;
    }
}

} // namespace

void enable(QWidget* focus, MenuBar& bar)
{
    Abilities a;
    if (!abilitiesOf(focus, a))
        return;
    // Items are turned on here but not off, so one that was enabled before the call stays enabled
    // whatever the control can do.
    const auto set = [&bar](const char* name, bool on) {
        if (MenuItem* item = bar.Lookup(QString::fromLatin1(name)); item && on)
            item->setEnabled(true);
    };
    set("EditCut", a.selection && a.writable);
    set("EditCopy", a.selection);
    set("EditPaste", a.paste);
    set("EditClear", a.selection && a.writable);
    set("EditSelectAll", a.text && !a.allSelected);
}

bool perform(QWidget* focus, const QString& name)
{
    const Command command = commandOf(name);
    if (command == Command::None)
        return false;
    if (auto* edit = qobject_cast<QTextEdit*>(focus)) {
        performOn(edit, command);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        performOn(plain, command);
    } else if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        switch (command) {
        case Command::Cut:
            line->cut();
            break;
        case Command::Copy:
            line->copy();
            break;
        case Command::Paste:
            line->paste();
            break;
        case Command::Clear:
            // Without a selection, del would erase the character to the right of the cursor.
            if (line->hasSelectedText())
                line->del();
            break;
        case Command::SelectAll:
            line->selectAll();
            break;
        case Command::None:
            break;
        }
    } else {
        return false;
    }
    return true;
}

} // namespace StandardEditCommands
