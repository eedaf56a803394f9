// The modifier keys and the busy cursor: the seams that ask the desktop. Apart
// from the rest of the core, so that a program that only runs scripts or reads
// documents does not load the GUI library at its start.
#include "framework/SeamsCore.h"

#include <QCursor>
#include <QGuiApplication>

namespace Seams {
namespace {

Qt::KeyboardModifiers modifiers()
{
    return QGuiApplication::queryKeyboardModifiers();
}

} // namespace

bool optionKey()
{
    if (hooks().optionKey)
        return hooks().optionKey();
    return modifiers() & Qt::AltModifier;
}

bool commandKey()
{
    if (hooks().commandKey)
        return hooks().commandKey();
    return modifiers() & Qt::ControlModifier;
}

bool shiftKey()
{
    if (hooks().shiftKey)
        return hooks().shiftKey();
    return modifiers() & Qt::ShiftModifier;
}

void showWatchCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void restoreCursor()
{
    if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace Seams
