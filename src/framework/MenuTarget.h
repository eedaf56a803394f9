#pragma once

#include "framework/CIDictionary.h"

#include <QList>
#include <QString>

#include <functional>

// Something that answers menu commands: a window, a control in a window, or
// the application. Handlers are registered by item name (matched without
// regard to case); a handler answers true when it dealt with the command and
// false to let it go on to the next target. EnableMenuItems is the enabling
// event, run before a menu opens and before a shortcut acts. A set of
// commands added from elsewhere (a feature's, on the window it serves) adds
// its enabling beside its handlers.
class MenuTarget
{
public:
    using Handler = std::function<bool(int index)>;
    using Enabler = std::function<void()>;

    virtual ~MenuTarget() = default;

    // A group's handler gets the index of the chosen member; other items give 0.
    void AddMenuHandler(const QString& name, Handler handler);
    void AddMenuHandler(const QString& name, std::function<bool()> handler);
    // A handler that acts and lets the command go on to the next target;
    // a group's action gets the index of the chosen member.
    void AddMenuAction(const QString& name, std::function<void()> action);
    void AddGroupAction(const QString& name, std::function<void(int index)> action);
    bool HasMenuHandler(const QString& name) const;
    // Enables the current bar's items of that name (every member of a group)
    // when the condition holds and this target answers the command, so that
    // nothing is offered that no handler stands behind.
    void EnableIfHandled(const QString& name, bool condition = true) const;

    // Runs the handler of name; false when there is none or it declined.
    bool HandleMenuCommand(const QString& name, int index);

    // An enabling step that EnableMenuItems runs, in the order added.
    void AddMenuEnabler(Enabler enabler);
    // Runs the enabling steps added; a target with an enabling event of its
    // own runs them from there.
    virtual void EnableMenuItems();

private:
    CIDictionary<Handler> m_handlers;
    QList<Enabler> m_enablers;
};
