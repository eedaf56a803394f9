#include "window/docWindows.h"

#include "framework/WindowList.h"
#include "window/docWindow.h"

QList<docWindow*> documentWindowsFrontToBack()
{
    QList<docWindow*> windows;
    for (QWidget* widget : WindowList::instance().windows()) {
        if (auto* window = qobject_cast<docWindow*>(widget))
            windows.append(window);
    }
    return windows;
}
