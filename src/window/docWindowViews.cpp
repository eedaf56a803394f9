// View windows: read-only windows of single sections, tied to their document
// window and section by reference.
#include "window/docWindow.h"

#include "document/TextClass.h"
#include "framework/Seams.h"
#include "window/EditWindow.h"
#include "window/SectionListBox.h"

bool docWindow::_UtilitiesOpenViewWindow_Action()
{
    const int row = topicsList->ListIndex();
    selectRow(row); // stores the pane, so the view shows the latest edits
    if (row >= 0)
        doOpenViewWindow(row + 1);
    return false;
}

void docWindow::doOpenViewWindow(int n)
{
    if (n < 1 || n > ubound())
        return;
    if (!EditWindow::open(*this, n)) {
        Seams::Beep();
        Seams::MsgBox(QStringLiteral("Sorry, there is not enough memory to open another window."),
                      this);
    }
}

void docWindow::renameWindow(int n, const QString& newName)
{
    if (n < 1 || n > ubound())
        return;
    const TextClass* section = theText[n].get();
    for (EditWindow* view : EditWindow::windowsOf(this))
        if (view->section.lock().get() == section)
            view->setWindowTitle(windowTitleText() + QStringLiteral(":") + newName);
}

void docWindow::checkWindows()
{
    for (int row = 0; row < topicsList->ListCount(); ++row)
        if (topicsList->CellItalic(row) && !EditWindow::isShowing(this, theText[row + 1].get()))
            topicsList->setCellItalic(row, false);
}
