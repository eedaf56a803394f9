// The section commands that ask the user: names, confirmation, order, ranges.
#include "window/docWindow.h"

#include "appvalues/AppServices.h"
#include "dialogs/ConfirmDialog.h"
#include "dialogs/MoveSectionsDialog.h"
#include "document/TextClass.h"
#include "framework/CIDictionary.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "sections/SectionCommands.h"
#include "settings/GlobalsModuleSettings.h"
#include "window/SectionListBox.h"
#include "window/SectionQuestions.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

// Runs the section commands that may need an answer before the document changes: renaming,
// deleting and rearranging. They read the list's selection, ask through a dialog where needed, and
// leave the change itself to SectionCommands. List rows count from 0 and theText from 1, so row r
// is section r + 1.
void docWindow::doRenameSection()
{
    const int r = topicsList->ListIndex();
    if (r < 0 || r + 1 > ubound())
        return;
    QStringList others = sectionNames();
    // Taking out entry r leaves the other sections' names, so the dialog is not given this
    // section's present name as one already in use.
    others.removeAt(r);
    const QString answer = SectionQuestions::runNameDialog(theText[r + 1]->name, others,
                                                           QStringLiteral("Rename Section"),
                                                           QStringLiteral("Rename Section:"));
    SectionCommands::doRenameSection2(doc(), r + 1, answer);
}

void docWindow::menuDeleteSection(bool skipConfirmation)
{
    const int r = topicsList->ListIndex();
    if (r < 0)
        return;
    // No question is asked for an empty pane, or when the caller has settled it, as a drop on the
    // button at index 5 does with the option key held.
    if (wpText->Text().isEmpty() || skipConfirmation) {
        SectionCommands::delTopic(sectionPane());
        return;
    }
    const QString cr = QStringLiteral("\r");
    const QString question = QStringLiteral("This will remove all text associated with ") + cr +
                             QStringLiteral("\"") + topicsList->List(r) + QStringLiteral("\"") +
                             cr + cr + QStringLiteral("Are you sure you want to delete it?");
    QString shown = question;
    shown.replace(cr, QStringLiteral("\n"));
    const PalettesAside aside;
    if (ConfirmDialog::ask(this, shown))
        SectionCommands::delTopic(sectionPane());
}

void docWindow::menuRearrangeSections()
{
    // The name is read before selectRow(-1), because afterwards the list has no selected row to
    // take it from.
    const QString current = topicsList->Text();
    selectRow(-1);
    const QStringList names = sectionNames();
    CIDictionary<QColor> colours;
    for (int n = 1; n <= ubound(); ++n)
        colours.setValue(theText[n]->name, theText[n]->bgColor);
    const std::optional<QString> order =
        MoveSectionsDialog::ask(names, colours, topicsList->font());
    // Without an answer from the dialog the present order is passed on, for example "A", "B" and
    // "C" joined by tabs, so the command still runs and receives the section that was current.
    SectionCommands::menuRearrangeSections2(sectionPane(), order.value_or(names.join(QChar('\t'))),
                                            current);
}

QStringList docWindow::sectionNames() const
{
    return SectionQuestions::sectionNames(doc());
}
