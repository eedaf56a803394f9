/*
 * Moves edit records between an undo and a redo stack, running each record's change on the way.
 * UndoValue follows these moves, up for a record put on the undo stack and down for one put on the
 * redo stack, so 0 means the text is back at the save point unless that point was lost.
 */
#include "codeeditor/undo/UndoManager.h"

namespace {
// Restores the flag also when a record's change throws.
struct UndoingScope
{
    explicit UndoingScope(bool& flag) : flag(flag) { flag = true; }
    ~UndoingScope() { flag = false; }
    bool& flag;
};
} // namespace

void UndoManager::refreshMenus()
{
    if (EnableMenuItems)
        EnableMenuItems();
}

void UndoManager::Push(std::shared_ptr<UndoableAction> action)
{
    // Applying a record may edit the text and push again; such pushes are dropped while the flag
    // is set.
    if (undoing || !action)
        return;
    // A save point that lies among the redo records can never be reached again.
    if (UndoValue < 0)
        savePointLost = true;
    // After one undo past the save point this brings UndoValue from -1 to 0, so only savePointLost
    // still marks the text as dirty.
    addActionToUndoStack(std::move(action));
    RedoStack.clear();
    refreshMenus();
}

void UndoManager::Undo(int n)
{
    replay(UndoStack, &UndoManager::addActionToRedoStack, &UndoableAction::Undo, n);
}

void UndoManager::Redo(int n)
{
    replay(RedoStack, &UndoManager::addActionToUndoStack, &UndoableAction::Redo, n);
}

void UndoManager::replay(QList<std::shared_ptr<UndoableAction>>& from, Keep keep, Change change,
                         int n)
{
    if (from.isEmpty())
        return;
    while (!from.isEmpty()) {
        bool replayed = false;
        {
            UndoingScope scope(undoing);
            if (from.last()->EventID() == n) {
                // The record is on the other stack before its change runs, so it stays there if
                // the change throws.
                std::shared_ptr<UndoableAction> top = from.takeLast();
                (this->*keep)(top);
                (top.get()->*change)();
                replayed = true;
            }
        }
        // With groups 1, 2, 2 on the stack, replaying 2 takes two records and stops at group 1.
        if (n == 0 || !replayed)
            break;
    }
    refreshMenus();
}

void UndoManager::Undo()
{
    if (CanUndo())
        Undo(UndoStack.last()->EventID());
}

void UndoManager::Redo()
{
    if (CanRedo())
        Redo(RedoStack.last()->EventID());
}

void UndoManager::Reset()
{
    UndoStack.clear();
    RedoStack.clear();
    UndoValue = 0;
    undoing = false;
    savePointLost = false;
    refreshMenus();
}

void UndoManager::addActionToUndoStack(std::shared_ptr<UndoableAction> action)
{
    UndoStack.append(std::move(action));
    ++UndoValue;
}

void UndoManager::addActionToRedoStack(std::shared_ptr<UndoableAction> action)
{
    RedoStack.append(std::move(action));
    --UndoValue;
}

void UndoManager::ResetDirtyFlag()
{
    // The present state becomes the save point. Both stacks stay, so a following undo gives -1 and
    // counts as dirty.
    UndoValue = 0;
    savePointLost = false;
}
