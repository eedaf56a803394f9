/*
 * Undo inserts the removed text again, and redo removes it once more.
 */
#pragma once

#include "codeeditor/undo/UndoableEdit.h"

// The record of a removal.
class UndoableDelete : public UndoableEdit
{
public:
    UndoableDelete(QObject* owner, int offset, const QString& text, int oldCaretPos, int eventID);

    void Undo() override;
    void Redo() override;
};
