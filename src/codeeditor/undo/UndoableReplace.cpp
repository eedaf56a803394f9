#include "codeeditor/undo/UndoableReplace.h"

#include "codeeditor/undo/UndoOwner.h"

#include <algorithm>

namespace {
int characterCount(const QString& text)
{
    return int(text.toUcs4().size());
}
} // namespace

UndoableReplace::UndoableReplace(QObject* owner, int offset, const QString& originalText,
                                 const QString& text, int oldCaretPos, int eventID)
    : oldCaretPos(oldCaretPos), offset(offset), text(text), originalText(originalText),
      Reference(owner)
{
    setEventID(eventID);
}

UndoOwner* UndoableReplace::owner() const
{
    return dynamic_cast<UndoOwner*>(Reference.data());
}

void UndoableReplace::Undo()
{
    UndoOwner* o = owner();
    if (!o)
        return;
    o->Replace(offset, characterCount(text), originalText, -1);
    o->setSelStart(std::clamp(oldCaretPos, 0, o->TextLength()));
}

void UndoableReplace::Redo()
{
    UndoOwner* o = owner();
    if (!o)
        return;
    o->Replace(offset, characterCount(originalText), text, -1);
    o->setSelStart(std::clamp(o->CaretPos(), 0, o->TextLength()));
}
