// The editing tools are not in the tree yet; the window tests of statistics
// and dialogs link without them through this stand-in. Delete this file (and
// its mentions in tests/stats and tests/dialogs) when they land.
#include "document/docWindow.h"

void docWindow::buildNamedBookmarks() {}
