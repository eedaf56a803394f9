/*
 * Shared ground for the edit records: finding the control, placing the caret and counting
 * characters.
 */
#include "codeeditor/undo/UndoableEdit.h"

#include "codeeditor/undo/UndoOwner.h"

#include <algorithm>

UndoableEdit::UndoableEdit(QObject* owner, int offset, const QString& text, int oldCaretPos,
                           int eventID)
    : oldCaretPos(oldCaretPos), offset(offset), text(text), Reference(owner)
{
    setEventID(eventID);
}

UndoOwner* UndoableEdit::owner() const
{
    // The result is null when the control is gone, and also when the object does not implement
    // UndoOwner, so callers test it.
    return dynamic_cast<UndoOwner*>(Reference.data());
}

void UndoableEdit::placeCaret(UndoOwner& owner, int position)
{
    owner.setSelStart(std::clamp(position, 0, owner.TextLength()));
}

int UndoableEdit::characterCount(const QString& text)
{
    return int(text.toUcs4().size());
}
