#include "framework/WindowPlacement.h"

#include "framework/WindowList.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace WindowPlacement {
namespace {

// The room left between a palette and the window it stands beside.
constexpr int kGap = 4;
// How far a cascaded window stands down and right of the one before.
constexpr int kCascade = 22;

// A window never shown has no frame yet; the window manager will give it one
// like that of the window it is placed by.
QMargins frameMargins(const QWidget* window, const QWidget* reference)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return QMargins();
    if (!reference)
        reference = workingWindow();
    const QWidget* framed = window->isVisible() ? window : reference;
    if (!framed || !framed->isVisible())
        return QMargins();
    const QRect outer = framed->frameGeometry();
    const QRect inner = framed->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

QRect keptOn(QRect frame, const QRect& available)
{
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    return frame;
}

QRect availableFor(const QWidget* over)
{
    const QScreen* screen = over ? over->screen() : workingScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Gives the window its geometry inside the frame, the frame kept on the
// screen. The geometry is set, not the frame's position: the program reads it
// back before the window manager has reported where the frame went.
void placeFrame(QWidget* window, QRect frame, const QMargins& margins, const QRect& available)
{
    if (!available.isEmpty())
        frame = keptOn(frame, available);
    window->setGeometry(frame.marginsRemoved(margins));
}

QRect unplacedFrame(const QWidget* window, const QMargins& margins)
{
    return QRect(QPoint(0, 0), window->size()).marginsAdded(margins);
}

} // namespace

QWidget* workingWindow()
{
    for (QWidget* window : WindowList::instance().windows())
        if (!window->isModal())
            return window;
    return nullptr;
}

QScreen* workingScreen()
{
    const QWidget* window = workingWindow();
    QScreen* screen = window ? window->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

void centreOn(QWidget* window, const QWidget* over)
{
    const QRect available = availableFor(over);
    const QMargins margins = frameMargins(window, over);
    QRect frame = unplacedFrame(window, margins);
    frame.moveCenter(over ? over->frameGeometry().center() : available.center());
    placeFrame(window, frame, margins, available);
}

void cascadeFrom(QWidget* window, const QWidget* from)
{
    const QRect available = availableFor(from);
    const QMargins margins = frameMargins(window, from);
    QRect frame = unplacedFrame(window, margins);
    frame.moveTopLeft(from->frameGeometry().topLeft() + QPoint(kCascade, kCascade));
    if (!available.isEmpty() && !available.contains(frame))
        frame.moveTopLeft(available.topLeft());
    placeFrame(window, frame, margins, available);
}

void placeBeside(QWidget* palette, const QWidget* beside)
{
    const QRect available = availableFor(beside);
    const QMargins margins = frameMargins(palette, beside);
    QRect frame = unplacedFrame(palette, margins);
    if (!beside) {
        frame.moveCenter(available.center() + QPoint(available.width() / 4, 0));
    } else {
        const QRect host = beside->frameGeometry();
        if (host.right() + kGap + frame.width() <= available.right())
            frame.moveTopLeft(QPoint(host.right() + 1 + kGap, host.top()));
        else if (host.left() - kGap - frame.width() >= available.left())
            frame.moveTopRight(QPoint(host.left() - 1 - kGap, host.top()));
        else // over the window, below its title bar
            frame.moveTopRight(QPoint(host.right() - kGap, beside->geometry().top()));
    }
    placeFrame(palette, frame, margins, available);
}

} // namespace WindowPlacement
