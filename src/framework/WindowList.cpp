/*
 * Keeps a front-to-back list of the program's windows by watching events through a filter on the
 * application object. Show, activation and hide events lead to moveToFront or remove, which update
 * the list and emit frontChanged when the front window differs from m_lastFront. The entries are
 * QPointers, so a destroyed window turns null, and prune drops it before the list is read or
 * changed.
 */
#include "framework/WindowList.h"

#include <QApplication>
#include <QEvent>

WindowList& WindowList::instance()
{
    // The list is a child of the application object and is deleted with it; the QPointer then
    // turns null instead of dangling. The application has to exist before the first call.
    static QPointer<WindowList> list;
    if (!list)
        list = new WindowList(QCoreApplication::instance());
    return *list;
}

WindowList::WindowList(QObject* parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
    // Windows shown before the list existed join it, the active one in front.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (counts(widget) && widget->isVisible())
            m_windows.append(widget);
    if (QWidget* active = QApplication::activeWindow(); counts(active))
        moveToFront(active);
    m_lastFront = front();
}

bool WindowList::counts(const QWidget* widget)
{
    if (!widget || !widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

bool WindowList::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::WindowActivate || type == QEvent::Hide) &&
        watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (counts(widget)) {
            // An activation can arrive after the window was hidden again.
            if (type == QEvent::Hide || !widget->isVisible())
                remove(widget);
            else
                moveToFront(widget);
        }
    }
    // The base class returns false, so the event still reaches its widget.
    return QObject::eventFilter(watched, event);
}

void WindowList::prune() const
{
    m_windows.removeIf([](const QPointer<QWidget>& w) { return w.isNull(); });
}

void WindowList::moveToFront(QWidget* window)
{
    prune();
    m_windows.removeIf([window](const QPointer<QWidget>& w) { return w == window; });
    m_windows.prepend(window);
    // m_lastFront is set before the signal goes out, so a slot that brings the same window forward
    // again causes no second signal.
    if (m_lastFront != window) {
        m_lastFront = window;
        emit frontChanged(window);
    }
}

void WindowList::remove(QWidget* window)
{
    prune();
    m_windows.removeIf([window](const QPointer<QWidget>& w) { return w == window; });
    QWidget* now = front();
    if (m_lastFront != now) {
        m_lastFront = now;
        emit frontChanged(now);
    }
}

QWidget* WindowList::front() const
{
    return window(0);
}

QWidget* WindowList::window(int index) const
{
    prune();
    return index >= 0 && index < m_windows.size() ? m_windows[index].data() : nullptr;
}

int WindowList::count() const
{
    prune();
    return int(m_windows.size());
}

QList<QWidget*> WindowList::windows() const
{
    prune();
    QList<QWidget*> result;
    for (const QPointer<QWidget>& w : m_windows)
        result.append(w);
    return result;
}

void WindowList::bringToFront(QWidget* window)
{
    if (!window)
        return;
    // show and activateWindow may bring events that move the window too. Moving it here as well
    // means the order is right on return, without waiting for the activation.
    window->show();
    window->raise();
    window->activateWindow();
    if (counts(window))
        moveToFront(window);
}
