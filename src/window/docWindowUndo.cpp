// The one-level undo snapshot and the dirty flag, which every operation that
// changes the pane or the sections relies on.
#include "window/docWindow.h"

#include "framework/Seams.h"
#include "window/PaneUndo.h"

void docWindow::saveUndo()
{
    if (m_paneUndo->save())
        typingTime = static_cast<int>(Seams::ticks());
}

void docWindow::doUndo()
{
    m_paneUndo->undo();
    textHasChanged(true);
}

void docWindow::textHasChanged(bool changed)
{
    m_doc->setModified(changed); // the modified mark follows
}

bool docWindow::textHasChanged() const
{
    return theTextHasChanged;
}
