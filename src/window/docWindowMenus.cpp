// The document window's menu handler table and menu enabling.
#include "window/docWindow.h"

#include "document/TextClass.h"
#include "framework/EditField.h"
#include "framework/MenuBar.h"
#include "framework/Seams.h"
#include "glossary/glossaryObjectClass.h"
#include "import/DocumentImport.h"
#include "settings/GlobalsModuleSettings.h"
#include "stats/StatusLine.h"
#include "window/SectionListBox.h"

#include <functional>

void docWindow::AddMenuHandlers()
{
    using Action = bool (docWindow::*)();
    const QList<std::pair<const char*, Action>> table = {
        {"AddSection", &docWindow::_AddSection_Action},
        {"RemoveSection", &docWindow::_RemoveSection_Action},
        {"ColorItem", &docWindow::_ColorItem_Action},
        {"RenameSection", &docWindow::_RenameSection_Action},
        {"DuplicateSection", &docWindow::_DuplicateSection_Action},
        {"UtilitiesRearrangeSections", &docWindow::_UtilitiesRearrangeSections_Action},
        {"UtilitiesMergeSections", &docWindow::_UtilitiesMergeSections_Action},
        {"UtilitiesOpenViewWindow", &docWindow::_UtilitiesOpenViewWindow_Action},
        {"EditShowButtonbar", &docWindow::_EditShowButtonbar_Action},
        {"ToolbarIconText", &docWindow::_ToolbarIconText_Action},
        {"ToolbarIconOnly", &docWindow::_ToolbarIconOnly_Action},
        {"ToolbarTextOnly", &docWindow::_ToolbarTextOnly_Action},
        {"WindowStylesheet", &docWindow::_WindowStylesheet_Action},
        {"stylesheetItem", &docWindow::_stylesheetItem_Action},
        {"FileSave", &docWindow::_FileSave_Action},
        {"FileSaveAs", &docWindow::_FileSaveAs_Action},
        {"FileClose", &docWindow::_FileClose_Action},
        {"FileRevert", &docWindow::_FileRevert_Action},
        {"filePreferences", &docWindow::_filePreferences_Action},
        {"FileDocumentPreferences", &docWindow::_fileDocumentPreferences_Action},
        {"EditCopySections", &docWindow::_EditCopySections_Action},
    };
    for (const auto& [name, action] : table)
        AddMenuHandler(QString::fromLatin1(name),
                       std::function<bool()>([this, action] { return (this->*action)(); }));
    addPrintExportMenuHandlers();
    using StatusCommand = bool (StatusLine::*)();
    const QList<std::pair<const char*, StatusCommand>> statusCommands = {
        {"UtilitiesInfo", &StatusLine::UtilitiesInfo},
        {"InsertTime", &StatusLine::InsertTime},
        {"InsertDate", &StatusLine::InsertDate},
    };
    for (const auto& [name, command] : statusCommands)
        AddMenuHandler(QString::fromLatin1(name), std::function<bool()>([this, command] {
                           return (statusLine().*command)();
                       }));
    using PaneCommand = bool (*)(SectionPane&);
    const QList<std::pair<const char*, PaneCommand>> paneCommands = {
        {"ImportFile", &DocumentImport::ImportFile},
        {"ImportFolder", &DocumentImport::ImportFolder},
    };
    for (const auto& [name, command] : paneCommands)
        AddMenuHandler(QString::fromLatin1(name),
                       std::function<bool()>([this, command] { return command(sectionPane()); }));
}

void docWindow::EnableMenuItems()
{
    Event_EnableMenuItems();
}

void docWindow::Event_EnableMenuItems()
{
    MenuBar* bar = MenuBar::current();
    if (!bar)
        return;
    // Only commands this window answers are offered; the rest stay disabled.
    auto enable = [this](const char* name, bool condition) {
        EnableIfHandled(QString::fromLatin1(name), condition);
    };
    const bool selected = topicsList->ListIndex() != -1;
    const bool several = topicsList->ListCount() >= 2;
    const bool marked = selected && topicsList->CellItalic(topicsList->ListIndex());

    enable("FileClose", true);
    enable("FileSaveAs", true);
    enable("FileSave", textHasChanged());
    enable("FileRevert", !document.isEmpty() && textHasChanged());
    enable("AddSection", true);
    enable("RenameSection", selected);
    enable("DuplicateSection", selected);
    enable("UtilitiesMergeSections", several);
    enable("UtilitiesRearrangeSections", several);
    enable("RemoveSection", selected && several);
    enable("UtilitiesOpenViewWindow", selected && !marked);
    enable("EditCopySections", several);
    enable("filePreferences", true);
    enable("FileDocumentPreferences", true);
    enable("FilePageSetup", true);
    enable("FilePrintPreview", true);
    enable("FilePrint", selected);
    enable("FilePrintAll", several);
    // The length alone: the text itself is not copied at every shortcut.
    enable("ExportasText", wpText->Length() > 0);
    enable("ExportasHTML", wpText->Length() > 0);
    enable("UtilitiesInfo", true);
    enable("InsertTime", selected);
    enable("InsertDate", selected);
    if (MenuItem* about = bar->Lookup(QStringLiteral("AppleAbout")))
        about->setEnabled(true);
    enableEditingMenuItems();
}

// ---- handlers of the section commands -------------------------------------------

bool docWindow::_AddSection_Action()
{
    menuAddSection();
    return false;
}

bool docWindow::_RemoveSection_Action()
{
    menuDeleteSection(Seams::optionKey());
    return false;
}

bool docWindow::_ColorItem_Action()
{
    return false;
}

bool docWindow::_RenameSection_Action()
{
    doRenameSection();
    return false;
}

bool docWindow::_DuplicateSection_Action()
{
    menuDuplicateSection();
    return false;
}

bool docWindow::_UtilitiesRearrangeSections_Action()
{
    menuRearrangeSections();
    return false;
}

bool docWindow::_UtilitiesMergeSections_Action()
{
    menuMergeSections();
    return false;
}

bool docWindow::_WindowStylesheet_Action()
{
    return false;
}

bool docWindow::_stylesheetItem_Action()
{
    return false;
}
