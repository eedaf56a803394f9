/*
 * Holds a target's menu handlers by name and its enabling steps in a list. Each way of adding a
 * handler ends in the same form, a function that takes an index and tells whether the command was
 * dealt with, so running a command is one lookup and one call.
 */
#include "framework/MenuTarget.h"

#include "framework/MenuBar.h"
#include "framework/MenuItem.h"

void MenuTarget::AddMenuHandler(const QString& name, Handler handler)
{
    m_handlers.setValue(name, std::move(handler));
}

void MenuTarget::AddMenuHandler(const QString& name, std::function<bool()> handler)
{
    AddMenuHandler(name, Handler([handler = std::move(handler)](int) { return handler(); }));
}

void MenuTarget::AddMenuAction(const QString& name, std::function<void()> action)
{
    AddMenuHandler(name, Handler([action = std::move(action)](int) {
                       action();
                       return false;
                   }));
}

void MenuTarget::AddGroupAction(const QString& name, std::function<void(int index)> action)
{
    AddMenuHandler(name, Handler([action = std::move(action)](int index) {
                       action(index);
                       return false;
                   }));
}

bool MenuTarget::HasMenuHandler(const QString& name) const
{
    return m_handlers.HasKey(name);
}

void MenuTarget::EnableIfHandled(const QString& name, bool condition) const
{
    MenuBar* bar = MenuBar::current();
    // Items are only turned on here: a condition that fails leaves them as they are, so what
    // another target enabled stands.
    if (!bar || !condition || !HasMenuHandler(name))
        return;
    for (MenuItem* item : bar->members(name))
        item->setEnabled(true);
}

void MenuTarget::AddMenuEnabler(Enabler enabler)
{
    m_enablers.append(std::move(enabler));
}

void MenuTarget::EnableMenuItems()
{
    for (const Enabler& enabler : std::as_const(m_enablers))
        enabler();
}

bool MenuTarget::HandleMenuCommand(const QString& name, int index)
{
    // A copy, so that a handler may replace or remove itself while it runs.
    const Handler handler = m_handlers.Lookup(name);
    // An empty function is tested for first, since calling one would throw.
    return handler && handler(index);
}
