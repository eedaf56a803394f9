#include "framework/FloatingPalette.h"

#include "framework/WindowList.h"
#include "framework/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {

// X reads a window's owner when the window is mapped; a palette that is
// shown already is told of its new owner by its property.
void announceOwner(QWindow* window)
{
#if QT_CONFIG(xcb)
    // Other platforms (the offscreen one too) may answer for an X display
    // whose windows are not theirs.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow* owner = window->transientParent();
    if (!x11 || !x11->connection() || !owner)
        return;
    const auto ownerId = static_cast<xcb_window_t>(owner->winId());
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &ownerId);
    xcb_flush(x11->connection());
#else
    Q_UNUSED(window)
#endif
}

} // namespace

void FloatingPalette::attach(QWidget* palette)
{
    new FloatingPalette(palette);
}

void FloatingPalette::present(QWidget* palette)
{
    if (palette->isMinimized())
        palette->showNormal();
    else
        palette->show();
    palette->raise();
}

FloatingPalette::FloatingPalette(QWidget* palette) : QObject(palette), m_palette(palette)
{
    palette->installEventFilter(this);
    connect(&WindowList::instance(), &WindowList::frontChanged, this, &FloatingPalette::follow);
}

// On its show, before the palette maps, so that the window manager stacks it
// at once; on the owner's first exposure, when the window manager knows it.
bool FloatingPalette::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_palette && event->type() == QEvent::Show)
        follow();
    if (watched == m_awaited && event->type() == QEvent::Expose && m_awaited->isExposed()) {
        m_awaited->removeEventFilter(this);
        m_awaited = nullptr;
        follow();
    }
    return QObject::eventFilter(watched, event);
}

void FloatingPalette::follow()
{
    const QWidget* owner = WindowPlacement::workingWindow();
    QWindow* handle = m_palette->windowHandle();
    QWindow* ownerHandle = owner ? owner->windowHandle() : nullptr;
    if (!handle || !ownerHandle || handle->transientParent() == ownerHandle)
        return;
    // A window not mapped yet would be no owner to the window manager.
    if (!ownerHandle->isExposed()) {
        if (m_awaited)
            m_awaited->removeEventFilter(this);
        m_awaited = ownerHandle;
        m_awaited->installEventFilter(this);
        return;
    }
    handle->setTransientParent(ownerHandle);
    if (m_palette->isVisible()) {
        announceOwner(handle);
        m_palette->raise();
    }
}
