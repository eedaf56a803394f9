/*
 * Ties four print commands to handlers that capture the pane by reference, so it must outlive the
 * menu target's use of them. The preview choice travels in a global, which the three printing
 * handlers set afresh before they call into the print commands. Page setup leaves it alone.
 */
#include "printing/PrintMenu.h"

#include "document/Document.h"
#include "document/SectionPane.h"
#include "framework/MenuTarget.h"
#include "framework/Seams.h"
#include "printing/PrintCommands.h"
#include "settings/GlobalsModuleSettings.h"

namespace PrintMenu {

namespace {

// Prints the sections the user chooses, the pane stored first; whether it
// is a preview is gPrintPreview's answer.
bool printChosenSections(SectionPane& pane, bool preview)
{
    GlobalsModule::gPrintPreview = preview;
    pane.storePane();
    // When no range comes back, printSections is still called, with a null string.
    PrintCommands::printSections(pane, pane.askSectionRange().value_or(QString()));
    return true;
}

} // namespace

void addMenuHandlers(MenuTarget& target, SectionPane& pane)
{
    target.AddMenuHandler(QStringLiteral("FilePageSetup"), [&pane] {
        PrintCommands::pageSetup(pane.window());
        return true;
    });
    target.AddMenuHandler(QStringLiteral("FilePrint"), [&pane] {
        // The option key held at this moment turns a plain print into a preview.
        GlobalsModule::gPrintPreview = Seams::optionKey();
        PrintCommands::menuPrintSection(pane);
        return true;
    });
    target.AddMenuHandler(QStringLiteral("FilePrintAll"),
                          [&pane] { return printChosenSections(pane, false); });
    target.AddMenuHandler(QStringLiteral("FilePrintPreview"),
                          [&pane] { return printChosenSections(pane, true); });
    target.AddMenuEnabler([&target, &pane] {
        target.EnableIfHandled(QStringLiteral("FilePageSetup"));
        target.EnableIfHandled(QStringLiteral("FilePrintPreview"));
        // This needs a shown section, and Print All an upper bound of at least 2; the other two
        // carry no condition.
        target.EnableIfHandled(QStringLiteral("FilePrint"), pane.shownSection() != 0);
        target.EnableIfHandled(QStringLiteral("FilePrintAll"), pane.document().ubound() >= 2);
    });
}

} // namespace PrintMenu
