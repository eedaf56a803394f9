#include "window/carbonModule.h"

#include <QWidget>

namespace carbonModule {

void SetWindowModified(QWidget* window, bool modified)
{
    // Qt shows the mark where the title holds the "[*]" placeholder.
    if (window && window->windowTitle().contains(QLatin1String("[*]")))
        window->setWindowModified(modified);
}

} // namespace carbonModule
