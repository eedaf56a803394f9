/*
 * Connects the glossary commands to a window's menu target: one handler opens the editor, another
 * inserts the chosen entry into the pane, and an enabler fills the submenu from the application
 * glossary. Menu positions equal glossary indexes, which ties the enabler to the insert handler.
 */
#include "glossary/GlossaryMenu.h"

#include "document/SectionPane.h"
#include "framework/MenuBar.h"
#include "framework/MenuItem.h"
#include "framework/MenuTarget.h"
#include "glossary/Glossary.h"
#include "glossary/glossaryObjectClass.h"
#include "settings/GlobalsModuleSettings.h"

namespace GlossaryMenu {

namespace {

void enableItems(MenuTarget& target, SectionPane& pane)
{
    MenuBar* bar = MenuBar::current();
    if (!bar)
        return;
    target.EnableIfHandled(QStringLiteral("EditGlossary"), true);
    if (pane.shownSection() == 0)
        return;
    // Open even when empty: its greyed placeholder says so.
    if (MenuItem* submenu = bar->Lookup(QStringLiteral("UtilitiesGlossaryItems")))
        submenu->setEnabled(true);
    // The blank first name and the blanks for null entries keep each name at its glossary index.
    QStringList names{QString()};
    const auto& items = GlobalsModule::gGlossaryItems;
    for (int i = 1; i < items.size(); ++i)
        names.append(items[i] ? items[i]->name : QString());
    bar->showGroup(QStringLiteral("glossaryMenuItem"), names);
    target.EnableIfHandled(QStringLiteral("glossaryMenuItem"), names.size() > 1);
}

} // namespace

void addMenuHandlers(MenuTarget& target, SectionPane& pane, std::function<void()> editGlossary)
{
    target.AddMenuAction(QStringLiteral("EditGlossary"), std::move(editGlossary));
    // The index is checked again because the glossary may have changed since the menu was filled.
    // The handlers hold references, so the pane must outlive them.
    target.AddGroupAction(QStringLiteral("glossaryMenuItem"), [&pane](int index) {
        const auto& items = GlobalsModule::gGlossaryItems;
        if (index >= 1 && index < items.size() && items[index])
            Glossary::doGlossaryItem(pane, Glossary::returnGlossaryItem(items[index]->name));
    });
    target.AddMenuEnabler([&target, &pane] { enableItems(target, pane); });
}

} // namespace GlossaryMenu
