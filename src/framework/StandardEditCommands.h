#pragma once

#include <QString>

class MenuBar;
class QWidget;

// The framework's own edit commands (EditCut, EditCopy, EditPaste, EditClear,
// EditSelectAll), which a focused text control answers by itself: it enables
// them as it can perform them, and performs one that no handler took, so that
// a handler may do its bookkeeping and return false. Undo is the program's
// own everywhere, so it is not among them.
namespace StandardEditCommands {

// Enables the items the focused control can perform now.
void enable(QWidget* focus, MenuBar& bar);

// Performs the command on the focused control; false when it is not one of
// these commands or the control is not a text control.
bool perform(QWidget* focus, const QString& name);

} // namespace StandardEditCommands
