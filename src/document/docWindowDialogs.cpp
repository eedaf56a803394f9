// The section commands that ask the user: names, confirmation, order, ranges.
#include "document/docWindow.h"

#include "app/GlobalsModule.h"
#include "document/SectionListBox.h"
#include "document/TextClass.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

QString docWindow::askSectionName(const QString& baseName)
{
    GlobalsModule::gSectionName = returnValidName(baseName + QStringLiteral(" copy"));
    // The section-name dialog is not part of the program yet: nothing is named.
    GlobalsModule::gSectionName.clear();
    return GlobalsModule::gSectionName;
}

void docWindow::doRenameSection() {}

// Deletes the selected section through delTopic. The question is left out when the pane is empty,
// since no text would be lost, or when the caller asks for that.
void docWindow::menuDeleteSection(bool skipConfirmation)
{
    const int r = topicsList->ListIndex();
    if (r < 0)
        return;
    if (wpText->Text().isEmpty() || skipConfirmation) {
        delTopic();
        return;
    }
    const QString cr = QStringLiteral("\r");
    Seams::MessageSpec spec;
    spec.text = QStringLiteral("This will remove all text associated with ") + cr +
                QStringLiteral("\"") + topicsList->List(r) + QStringLiteral("\"") + cr + cr +
                QStringLiteral("Are you sure you want to delete it?");
    // Runs after the whole text is joined, so a carriage return inside the section's name becomes
    // a line feed too.
    spec.text.replace(cr, QStringLiteral("\n"));
    spec.buttons = {QStringLiteral("Cancel"), QStringLiteral("OK")};
    // Both numbers index the button list above: 1 is OK and 0 is Cancel.
    spec.defaultButton = 1;
    spec.cancelButton = 0;
    spec.icon = QMessageBox::Warning;
    // Only the index of OK counts as consent; any other result is taken as Cancel. The answer also
    // stays in the global.
    GlobalsModule::gTheResult =
        Seams::showMessage(this, spec) == 1 ? QStringLiteral("OK") : QStringLiteral("Cancel");
    if (GlobalsModule::gTheResult == QLatin1String("OK"))
        delTopic();
}

void docWindow::menuRearrangeSections() {}

void docWindow::loadSelectionRange()
{
    // Both shared results are reset. An empty range stands for no choice, and mergeSectionRange
    // returns on it without touching a section.
    GlobalsModule::gDialogReturn = false;
    GlobalsModule::gSectionRange.clear();
}

void docWindow::doOpenViewWindow(int) {}

void docWindow::renameWindow(int, const QString&) {}

void docWindow::checkWindows() {}

bool docWindow::closeViewWindows(const QString&)
{
    return false;
}
