/*
 * Opens the shared spelling palette on a window's pane, once the word lists are in place, and ties
 * the menu item to a section being shown.
 */
#include "spelling/SpellingCommands.h"

#include "document/SectionPane.h"
#include "framework/FloatingPalette.h"
#include "framework/MenuTarget.h"
#include "spelling/spellingModule.h"
#include "spelling/spellingWindow.h"

namespace SpellingCommands {

void addMenuHandlers(MenuTarget& target, SectionPane& pane)
{
    target.AddMenuAction(QStringLiteral("CheckSpelling"), [&pane] { checkSpelling(pane); });
    // A pane that shows no section has no text to check or correct.
    target.AddMenuEnabler([&target, &pane] {
        target.EnableIfHandled(QStringLiteral("CheckSpelling"), pane.shownSection() != 0);
    });
}

void checkSpelling(SectionPane& pane)
{
    spellingModule::finishReading();
    // A failed load sets initialized too, so it is not tried again and the palette still opens.
    if (!spellingModule::initialized)
        spellingModule::initFromSupportFolder();
    if (!spellingModule::initialized)
        return;
    spellingWindow* palette = spellingWindow::instance();
    palette->init(&pane.pane());
    FloatingPalette::present(palette);
}

} // namespace SpellingCommands
