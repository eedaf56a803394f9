#pragma once

#include "codeeditor/undo/UndoableEdit.h"

// The record of a replacement; an insertion replaces an empty range.
class UndoableReplace : public UndoableEdit
{
public:
    UndoableReplace(QObject* owner, int offset, const QString& originalText, const QString& text,
                    int oldCaretPos, int eventID);

    void Undo() override;
    void Redo() override;

    QString originalText;
};
