// The document window's print commands.
#include "window/docWindow.h"

#include "framework/Seams.h"
#include "printing/PrintCommands.h"
#include "settings/GlobalsModuleSettings.h"
#include "window/SectionQuestions.h"

namespace {

// Prints the sections the user chooses in the Range dialog, the pane stored
// first.
void menuPrintAllSections(docWindow& window)
{
    // Selecting the row again is what moves the pane's edits into their section, and it has to
    // come before the printing reads the sections.
    if (window.selectedRow() >= 0)
        window.selectRow(window.selectedRow());
    // A cancelled dialog still reaches printSections, with an empty range.
    PrintCommands::printSections(
        window.sectionPane(),
        SectionQuestions::loadSelectionRange(window.doc()).value_or(QString()));
}

} // namespace

void docWindow::addPrintExportMenuHandlers()
{
    using Action = bool (docWindow::*)();
    // The handlers share one signature, so one table can hold them; a further print or export
    // command needs its row here.
    const QList<std::pair<const char*, Action>> table = {
        {"FilePageSetup", &docWindow::_FilePageSetup_Action},
        {"FilePrint", &docWindow::_FilePrint_Action},
        {"FilePrintAll", &docWindow::_FilePrintAll_Action},
        {"FilePrintPreview", &docWindow::_FilePrintPreview_Action},
        {"ExportasText", &docWindow::_ExportasText_Action},
        {"ExportasHTML", &docWindow::_ExportasHTML_Action},
        {"UtilitiesMarkasHTML", &docWindow::_UtilitiesMarkasHTML_Action},
    };
    // The action is captured by value because the loop variable is gone when the handler runs. The
    // window is captured by pointer and must still exist then.
    for (const auto& [name, action] : table)
        AddMenuHandler(QString::fromLatin1(name),
                       std::function<bool()>([this, action] { return (this->*action)(); }));
}

bool docWindow::_FilePageSetup_Action()
{
    PrintCommands::pageSetup(this);
    return true;
}

bool docWindow::_FilePrint_Action()
{
    // Each print command sets this flag before it prints, so the choice of an earlier command does
    // not carry over. Here the option key decides at the moment of the call.
    GlobalsModule::gPrintPreview = Seams::optionKey();
    PrintCommands::menuPrintSection(sectionPane());
    return true;
}

bool docWindow::_FilePrintAll_Action()
{
    GlobalsModule::gPrintPreview = false;
    menuPrintAllSections(*this);
    return true;
}

bool docWindow::_FilePrintPreview_Action()
{
    GlobalsModule::gPrintPreview = true;
    menuPrintAllSections(*this);
    return true;
}
