#pragma once

#include "framework/DialogFonts.h"

#include <QList>

class QIcon;
class QLabel;
class QPushButton;
class QWidget;

// What the program's windows share in laying out their controls.
namespace DialogLayout {

// A dialog's row of push buttons in the platform's order: the button that
// accepts, the one that cancels (either may be missing) and those that act.
// The row keeps the dialog wide enough for the title it has when the row is
// made.
QWidget* buttonRow(QWidget* parent, QPushButton* accept, QPushButton* reject,
                   const QList<QPushButton*>& actions = {});

// Tab moves through the widgets in the order given.
void tabOrder(const QList<QWidget*>& widgets);

// Lays an alert out: its icon at the top left beside the question, which
// wraps at a width fit for reading, and the button row below them. The
// dialog keeps that size.
void alertLayout(QWidget* dialog, QWidget* icon, QLabel* question, QWidget* buttons);

// The width of so many average characters in the widget's font, so that a
// field or list sized by it grows with the user's font.
int charactersWide(const QWidget* widget, int characters);

// The width a window's title bar needs for its title and buttons, as near as
// the program can tell: the window manager draws it in a font of its own.
int titleWidth(const QWidget* window);

// The program's icon in the sizes a palette's title bar shows: showing a
// palette then hands the window system (and the window manager, which reads
// it) a few kilobytes rather than every size of the icon.
QIcon paletteIcon();

} // namespace DialogLayout
