// Insert > Table of Contents: the section names as a numbered or plain list
// at the caret.
#include "document/docWindow.h"

#include "document/TextClass.h"
#include "editing/PaneEdits.h"
#include "framework/EditField.h"
#include "framework/Seams.h"

void docWindow::insertTableOfContents()
{
    Seams::MessageSpec spec;
    spec.icon = QMessageBox::Question;
    spec.text = QStringLiteral("This feature will generate a Table of Contents of the current "
                               "document and insert it at the current cursor position.");
    spec.explanation = QStringLiteral("The 'Numbered List' option will put a number before each "
                                      "Section name in the Table of Contents.");
    spec.buttons = {QStringLiteral("Insert Plain List"), QStringLiteral("Cancel"),
                    QStringLiteral("Insert Numbered List")};
    spec.defaultButton = 2;
    spec.cancelButton = 1;
    const int answer = Seams::showMessage(this, spec);
    if (answer == 1 || answer < 0)
        return;
    const bool numbered = answer == 2;
    QString list;
    for (int i = 1; i <= ubound(); ++i) {
        if (numbered)
            list += QString::number(i) + QStringLiteral(". ");
        list += theText[i]->name + QChar(13);
    }
    PaneEdits::insertAtCaret(*wpText, list);
}
