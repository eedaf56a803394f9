#pragma once

class QScreen;
class QWidget;

// Where the program puts a window it opens for another one: a dialog over the
// window it serves, a palette beside the document it works on. Frames are
// placed whole on one screen, that of the window served.
namespace WindowPlacement {

// The window the user works in: the front window that is no modal dialog.
QWidget* workingWindow();
// The screen of the window the user works in, or the main screen.
QScreen* workingScreen();

// Centres the window's frame over another window's frame, or over the
// working screen when there is none.
void centreOn(QWidget* window, const QWidget* over);
// Puts a window down and to the right of another one, so that both stay in
// sight; one that would reach past the screen starts again at its top left.
void cascadeFrom(QWidget* window, const QWidget* from);
// Puts a palette beside a window, its top level with the window's: to the
// right where the screen has room, else to the left, else over the window's
// right edge. With no window, at the right of the working screen's middle.
void placeBeside(QWidget* palette, const QWidget* beside);

} // namespace WindowPlacement
