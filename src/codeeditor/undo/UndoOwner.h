#pragma once

#include <QString>

// What an undo record needs of the control that made the change.
class UndoOwner
{
public:
    virtual ~UndoOwner() = default;
    virtual void Insert(int offset, const QString& text) = 0;
    virtual void Remove(int offset, int length, bool moveCaret) = 0;
    virtual void Replace(int offset, int length, const QString& text, int eventID) = 0;
    virtual void setSelStart(int offset) = 0;
    virtual int CaretPos() const = 0;
    virtual int TextLength() const = 0;
};
