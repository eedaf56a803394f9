// The editing tools are not in the tree yet. These weak stand-ins let the
// document tests link; the editing tools' own definitions take their place.
#include "document/docWindow.h"

__attribute__((weak)) void docWindow::buildNamedBookmarks() {}
__attribute__((weak)) int docWindow::returnGlossaryItem(const QString&) const
{
    return 0;
}
__attribute__((weak)) void docWindow::doGlossaryItem(int) {}
