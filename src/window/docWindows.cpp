/*
 * Picks the document windows out of the program's window list, keeping its order, and searches
 * that same selection for a window that already shows a given file.
 */
#include "window/docWindows.h"

#include "framework/WindowList.h"
#include "lifecycle/documentKinds.h"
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

bool showsDocument(const QString& file, const docWindow* except)
{
    for (const docWindow* window : documentWindowsFrontToBack()) {
        // A window whose document has no file yet matches nothing.
        if (window != except && !window->document.isEmpty() &&
            documentKinds::isSameFile(window->document, file))
            return true;
    }
    return false;
}
