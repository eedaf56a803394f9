// View windows: read-only windows of single sections, tied to their document
// window and section by reference.
#include "window/docWindow.h"

#include "window/EditWindow.h"
#include "window/SectionListBox.h"

bool docWindow::_UtilitiesOpenViewWindow_Action()
{
    const int row = topicsList->ListIndex();
    selectRow(row); // stores the pane, so the view shows the latest edits
    if (row >= 0)
        EditWindow::openOrTell(*this, row + 1);
    return false;
}
