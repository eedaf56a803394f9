// Type > Set All Default: asks before it touches every section.
#include "window/docWindow.h"

#include "app/GlobalsModule.h"
#include "dialogs/ConfirmDialog.h"
#include "framework/Seams.h"

// Gets the user's consent, puts the shown section away with selectRow(-1), reports that a default
// style is needed, and then shows the section again. Holding the option key stands in for the
// answer, so no dialog appears. False means the user declined; true means the command ran as far
// as its message, not that any text was restyled. The palettes are hidden only while the question
// is open.
bool docWindow::typeSetAllDefault()
{
    bool ok = Seams::optionKey();
    if (!ok) {
        GlobalsModule::hidePalettes();
        ok = ConfirmDialog::ask(
            this, QStringLiteral("This option will set ALL the text in ALL Sections of your "
                                 "document to the font and style settings within stylesheet '") +
                      defaultStyle +
                      QStringLiteral("'. There is no undo.  Is this what you really want to do?"));
        GlobalsModule::showPalettes();
    }
    if (!ok)
        return false;
    const int row = selectedRow();
    selectRow(row);
    selectRow(-1);
    // The window has no default style, so nothing is set.
    Seams::Beep();
    Seams::MsgBox(QStringLiteral("You must have a Default Style specified to use this feature. "
                                 "Set the Default Style in the Stylesheet Palette when you edit a "
                                 "style."),
                  this);
    selectRow(row);
    return true;
}
