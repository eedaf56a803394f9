#pragma once

#include "codeeditor/undo/UndoableAction.h"

#include <QObject>
#include <QPointer>
#include <QString>

class UndoOwner;

// The record of a change to a control's text at an offset, with where the
// caret stood before it. The control may be gone when it is taken back.
class UndoableEdit : public UndoableAction
{
public:
    int EventID() const override { return EventDesc; }
    void setEventID(int id) override { EventDesc = id; }

    int oldCaretPos;
    int offset;
    QString text;

protected:
    UndoableEdit(QObject* owner, int offset, const QString& text, int oldCaretPos, int eventID);

    // The control, or none once it is gone.
    UndoOwner* owner() const;
    // Puts the caret at the position, kept within the control's text.
    static void placeCaret(UndoOwner& owner, int position);
    // Offsets count characters, so a pair of surrogates is one.
    static int characterCount(const QString& text);

private:
    QPointer<QObject> Reference;
    int EventDesc = 0;
};
