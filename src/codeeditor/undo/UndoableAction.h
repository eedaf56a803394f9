#pragma once

// One recorded change that can be taken back and made again.
class UndoableAction
{
public:
    virtual ~UndoableAction() = default;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual int EventID() const = 0;
    virtual void setEventID(int id) = 0;
};
