/*
 * Builds a single table from menu command names to App member functions and gives it to the menu
 * bar. Choosing a command calls the matching method on the one App object, and the enabling event
 * is forwarded to the same object.
 */
#include "app/ApplicationMenuHandlers.h"

#include "app/App.h"
#include "app/Menu.h"
#include "framework/MenuTarget.h"

namespace {

class ApplicationTarget : public MenuTarget
{
public:
    void EnableMenuItems() override { App()->Event_EnableMenuItems(); }
};

ApplicationTarget& target()
{
    // A function-local static is made on the first call and lives until exit, so the address
    // handed to the menu bar stays valid.
    static ApplicationTarget table;
    return table;
}

} // namespace

void _ApplicationAddMenuHandlers()
{
    ApplicationTarget& table = target();
    // The word class is needed because the function App() hides the type of the same name.
    class App* app = App();
    auto row = [&table, app](const char* name, bool (App::*handler)()) {
        // The inner lambda copies app and handler, since row's parameters are gone by the time a
        // command is chosen.
        table.AddMenuHandler(QString::fromLatin1(name),
                             [app, handler] { return (app->*handler)(); });
    };
    row("AppleAbout", &App::_AppleAbout_Action);
    row("HelpInstructions", &App::_HelpInstructions_Action);
    row("FileNew", &App::_FileNew_Action);
    row("FileOpen", &App::_FileOpen_Action);
    row("FileQuit", &App::_FileQuit_Action);
    row("WindowItem", &App::_WindowItem_Action);
    row("filePreferences", &App::_filePreferences_Action);
    row("FileOpenTemplate", &App::_FileOpenTemplate_Action);
    // Takes the index of the chosen item, which row's handlers without parameters cannot receive;
    // RecentMenuItem below is registered directly for the same reason.
    table.AddMenuHandler(QStringLiteral("windowMenuItem"),
                         [app](int index) { return app->_windowMenuItem_Action(index); });
    row("WindowInfo", &App::_WindowInfo_Action);
    row("ImportFolder", &App::_ImportFolder_Action);
    row("ImportFile", &App::_ImportFile_Action);
    table.AddMenuHandler(QStringLiteral("RecentMenuItem"),
                         [app](int index) { return app->_RecentMenuItem_Action(index); });
    row("HelpCheckWebsiteforUpdates", &App::_HelpCheckWebsiteforUpdates_Action);
    row("helpEmailBugReport", &App::_helpEmailBugReport_Action);
    row("helpGotoPVNWebsite", &App::_helpGotoPVNWebsite_Action);
    row("WindowShowScriptsPalette", &App::_WindowShowScriptsPalette_Action);
    row("HelpVEZozideingManual", &App::_HelpVEZozideingManual_Action);
    row("HelpShowSupportFolder", &App::_HelpShowSupportFolder_Action);
    Menu()->setApplicationTarget(&table);
}
