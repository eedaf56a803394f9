#include "codeeditor/undo/UndoableDelete.h"

#include "codeeditor/undo/UndoOwner.h"

#include <algorithm>

UndoableDelete::UndoableDelete(QObject* owner, int offset, const QString& text, int oldCaretPos,
                               int eventID)
    : oldCaretPos(oldCaretPos), offset(offset), text(text), Reference(owner)
{
    setEventID(eventID);
}

UndoOwner* UndoableDelete::owner() const
{
    return dynamic_cast<UndoOwner*>(Reference.data());
}

void UndoableDelete::Undo()
{
    UndoOwner* o = owner();
    if (!o)
        return;
    o->Insert(offset, text);
    o->setSelStart(std::clamp(oldCaretPos, 0, o->TextLength()));
}

void UndoableDelete::Redo()
{
    UndoOwner* o = owner();
    if (!o)
        return;
    // The caret ends where the removed text began, for Backspace and Delete alike.
    o->Remove(offset, int(text.toUcs4().size()), false);
    o->setSelStart(std::clamp(offset, 0, o->TextLength()));
}
