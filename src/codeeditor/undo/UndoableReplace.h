#pragma once

#include "codeeditor/undo/UndoableAction.h"

#include <QObject>
#include <QPointer>
#include <QString>

class UndoOwner;

// The record of a replacement; an insertion replaces an empty range.
class UndoableReplace : public UndoableAction
{
public:
    UndoableReplace(QObject* owner, int offset, const QString& originalText, const QString& text,
                    int oldCaretPos, int eventID);

    void Undo() override;
    void Redo() override;
    int EventID() const override { return EventDesc; }
    void setEventID(int id) override { EventDesc = id; }

    int oldCaretPos;
    int offset;
    QString text;
    QString originalText;

private:
    UndoOwner* owner() const;

    QPointer<QObject> Reference;
    int EventDesc = 0;
};
