// The information line and the button bar's commands of the document window.
#include "window/docWindow.h"

#include "stats/StatusLine.h"
#include "window/WindowLayout.h"

void docWindow::showInfo(const QString& text)
{
    infoText = text;
    statusLine().drawInfo(text);
}

bool docWindow::_EditShowButtonbar_Action()
{
    gToolbar = !gToolbar;
    m_layout->updateToolbar();
    return false;
}

bool docWindow::_ToolbarIconText_Action()
{
    return false;
}

bool docWindow::_ToolbarIconOnly_Action()
{
    return false;
}

bool docWindow::_ToolbarTextOnly_Action()
{
    return false;
}
