#include "codeeditor/undo/UndoableDelete.h"

#include "codeeditor/undo/UndoOwner.h"

UndoableDelete::UndoableDelete(QObject* owner, int offset, const QString& text, int oldCaretPos,
                               int eventID)
    : UndoableEdit(owner, offset, text, oldCaretPos, eventID)
{
}

void UndoableDelete::Undo()
{
    UndoOwner* o = owner();
    if (!o)
        return;
    o->Insert(offset, text);
    placeCaret(*o, oldCaretPos);
}

void UndoableDelete::Redo()
{
    UndoOwner* o = owner();
    if (!o)
        return;
    // The caret ends where the removed text began, for Backspace and Delete alike.
    o->Remove(offset, characterCount(text), false);
    placeCaret(*o, offset);
}
