#pragma once

#include "codeeditor/undo/UndoableAction.h"

#include <QList>

#include <functional>
#include <memory>

// Undo and redo stacks with edit groups, and the distance from the save point.
class UndoManager
{
public:
    void Undo(int n);
    void Redo(int n);
    void Reset();
    void Push(std::shared_ptr<UndoableAction> action);
    void Undo();
    void Redo();
    void addActionToUndoStack(std::shared_ptr<UndoableAction> action);
    void addActionToRedoStack(std::shared_ptr<UndoableAction> action);
    bool isDirty() const { return UndoValue != 0 || savePointLost; }
    void ResetDirtyFlag();
    bool isUndoing() const { return undoing; }

    bool CanUndo() const { return !UndoStack.isEmpty(); }
    bool CanRedo() const { return !RedoStack.isEmpty(); }

    QList<std::shared_ptr<UndoableAction>> UndoStack;
    QList<std::shared_ptr<UndoableAction>> RedoStack;
    int UndoValue = 0;
    // Asked to refresh the enabled state of the menu items.
    std::function<void()> EnableMenuItems;

private:
    using Keep = void (UndoManager::*)(std::shared_ptr<UndoableAction>);
    using Change = void (UndoableAction::*)();

    // Takes the records of edit group n off the top of one stack, each onto
    // the other stack, and undoes or redoes it; records of group 0 go one at a
    // time.
    void replay(QList<std::shared_ptr<UndoableAction>>& from, Keep keep, Change change, int n);
    void refreshMenus();

    bool undoing = false;
    // Set when a new edit drops the redo records that led back to the save point.
    bool savePointLost = false;
};
