// Insert > Table of Contents: the section names as a numbered or plain list
// at the caret.
#include "conversions/TableOfContents.h"

#include "document/Document.h"
#include "document/SectionPane.h"
#include "document/TextClass.h"
#include "editing/PaneEdits.h"
#include "framework/Seams.h"

namespace TableOfContents {

// Asks for the list style, builds the list as one string and inserts it in a single edit. The
// caller checks that a section is shown.
void insertTableOfContents(SectionPane& pane)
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
    const int answer = Seams::showMessage(pane.window(), spec);
    // Answers are indexes into spec.buttons: 0 plain, 1 Cancel, 2 numbered. A negative answer also
    // leaves the text alone.
    if (answer == 1 || answer < 0)
        return;
    const bool numbered = answer == 2;
    const Document& doc = pane.document();
    QString list;
    // Sections count from 1 and ubound() is included. Sections named Intro and End give "1.
    // Intro", CR, "2. End", CR when numbered; without sections the list stays empty.
    for (int i = 1; i <= doc.ubound(); ++i) {
        if (numbered)
            list += QString::number(i) + QStringLiteral(". ");
        list += doc.theText[i]->name + QChar(13);
    }
    PaneEdits::insertAtCaret(pane.pane(), list);
}

} // namespace TableOfContents
