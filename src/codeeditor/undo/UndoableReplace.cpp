/*
 * Swaps a stretch of text between its original and its new content.
 */
#include "codeeditor/undo/UndoableReplace.h"

#include "codeeditor/undo/UndoOwner.h"

UndoableReplace::UndoableReplace(QObject* owner, int offset, const QString& originalText,
                                 const QString& text, int oldCaretPos, int eventID)
    : UndoableEdit(owner, offset, text, oldCaretPos, eventID), originalText(originalText)
{
}

void UndoableReplace::Undo()
{
    UndoOwner* o = owner();
    if (!o)
        return;
    // The length to replace comes from the text now in place: the new text here, the original one
    // in Redo.
    o->Replace(offset, characterCount(text), originalText, -1);
    placeCaret(*o, oldCaretPos);
}

void UndoableReplace::Redo()
{
    UndoOwner* o = owner();
    if (!o)
        return;
    o->Replace(offset, characterCount(originalText), text, -1);
    // No caret position after the edit is recorded, so the one Replace leaves is used.
    placeCaret(*o, o->CaretPos());
}
