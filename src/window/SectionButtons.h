#pragma once

#include <QList>

class sectionCanvasClass;

// The six buttons under the section list, in the window's order: Add, Rename,
// Duplicate, Merge, Rearrange, Delete.
namespace SectionButtons {

// Greys out the buttons with nothing to act on for the list's selected row
// (-1 = none) and row count; `force` redraws them all, changed or not.
void enableFor(const QList<sectionCanvasClass*>& buttons, int row, int count, bool force);
// Duplicate and Delete take a dragged row: they redraw their drop outline.
void repaintDropTargets(const QList<sectionCanvasClass*>& buttons);

} // namespace SectionButtons
