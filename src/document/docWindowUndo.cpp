// The one-level undo snapshot and the dirty flag, which every operation that
// changes the pane or the sections relies on.
#include "document/docWindow.h"

#include "document/carbonModule.h"
#include "framework/EditField.h"
#include "framework/Seams.h"

void docWindow::saveUndo()
{
    if (doingUndo)
        return;
    undoSelStart = wpText->SelStart();
    undoSelLength = wpText->SelLength();
    undoText = wpText->Text();
    typingTime = static_cast<int>(Seams::ticks());
}

void docWindow::textHasChanged(bool changed)
{
    theTextHasChanged = changed;
    carbonModule::SetWindowModified(this, changed);
}

bool docWindow::textHasChanged() const
{
    return theTextHasChanged;
}
