#pragma once

#include "codeeditor/undo/UndoableAction.h"

#include <QObject>
#include <QPointer>
#include <QString>

class UndoOwner;

// The record of a removal.
class UndoableDelete : public UndoableAction
{
public:
    UndoableDelete(QObject* owner, int offset, const QString& text, int oldCaretPos, int eventID);

    void Undo() override;
    void Redo() override;
    int EventID() const override { return EventDesc; }
    void setEventID(int id) override { EventDesc = id; }

    int oldCaretPos;
    int offset;
    QString text;

private:
    UndoOwner* owner() const;

    QPointer<QObject> Reference;
    int EventDesc = 0;
};
