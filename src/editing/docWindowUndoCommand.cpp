// Edit > Undo: swaps the pane with the one-level snapshot, so a second Undo
// brings back what the first removed.
#include "document/docWindow.h"

#include "framework/EditField.h"

void docWindow::doUndo()
{
    doingUndo = true;
    const QString text = wpText->Text();
    const int start = wpText->SelStart();
    const int length = wpText->SelLength();
    wpText->setText(undoText);
    wpText->setSelStart(undoSelStart);
    wpText->setSelLength(undoSelLength);
    undoText = text;
    undoSelStart = start;
    undoSelLength = length;
    textHasChanged(true);
    doingUndo = false;
}
