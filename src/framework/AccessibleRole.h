#pragma once

#include <QAccessible>

class QWidget;

// The role assistive technology reports for a widget that draws itself,
// where its class says nothing of what it is: a window, a display, a
// divider, a picture, a button (which a screen reader presses as a click at its
// middle). Set before the widget is first asked for; its name is its
// accessible name.
namespace AccessibleRole {

void set(QWidget* widget, QAccessible::Role role);

} // namespace AccessibleRole
