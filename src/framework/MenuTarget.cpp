#include "framework/MenuTarget.h"

void MenuTarget::AddMenuHandler(const QString& name, Handler handler)
{
    m_handlers.setValue(name, std::move(handler));
}

void MenuTarget::AddMenuHandler(const QString& name, std::function<bool()> handler)
{
    AddMenuHandler(name, Handler([handler = std::move(handler)](int) { return handler(); }));
}

bool MenuTarget::HasMenuHandler(const QString& name) const
{
    return m_handlers.HasKey(name);
}

bool MenuTarget::HandleMenuCommand(const QString& name, int index)
{
    // A copy, so that a handler may replace or remove itself while it runs.
    const Handler handler = m_handlers.Lookup(name);
    return handler && handler(index);
}
