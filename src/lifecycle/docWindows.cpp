/*
 * Picks the document windows out of the program's window list, keeping the order in which it gives
 * them.
 */
#include "lifecycle/docWindows.h"

#include "document/docWindow.h"
#include "framework/WindowList.h"

QList<docWindow*> documentWindowsFrontToBack()
{
    QList<docWindow*> windows;
    for (QWidget* widget : WindowList::instance().windows()) {
        if (auto* window = qobject_cast<docWindow*>(widget))
            windows.append(window);
    }
    return windows;
}
