/*
 * Puts off a task until a document window has painted. With such a window visible, arm filters the
 * events of the whole application until the first paint inside one; otherwise the task runs at
 * once. The object deletes itself afterwards, so it must be created with new.
 */
#include "app/FirstDrawWatcher.h"

#include "window/docWindow.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

FirstDrawWatcher::FirstDrawWatcher(std::function<void()> task, QObject* parent)
    : QObject(parent), m_task(std::move(task))
{
}

void FirstDrawWatcher::arm()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool documentShows = std::any_of(windows.cbegin(), windows.cend(), [](QWidget* window) {
        return qobject_cast<docWindow*>(window) && window->isVisible();
    });
    if (documentShows)
        QCoreApplication::instance()->installEventFilter(this);
    else
        runTask();
}

bool FirstDrawWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // Paint events also reach the child widgets, so the enclosing window is what gets tested.
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        qobject_cast<docWindow*>(static_cast<QWidget*>(watched)->window())) {
        QCoreApplication::instance()->removeEventFilter(this);
        // Once the rest of the window has been painted in the same turn.
        QTimer::singleShot(0, this, &FirstDrawWatcher::runTask);
    }
    return QObject::eventFilter(watched, event);
}

void FirstDrawWatcher::runTask()
{
    if (!m_task)
        return;
    // The member is emptied before the call, so a second entry during the task finds nothing to
    // run.
    std::exchange(m_task, nullptr)();
    deleteLater();
}
