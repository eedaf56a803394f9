// The editing tools are not in the tree yet; the document tests link without
// them through these stand-ins. Delete this file when they land.
#include "document/docWindow.h"

void docWindow::buildNamedBookmarks() {}
