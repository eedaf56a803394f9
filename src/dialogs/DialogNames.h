#pragma once

#include <QStringList>

// Rules the name dialogs share.
namespace DialogNames {

// A name may hold no TAB, CR or LF: TAB separates names in every list they
// travel in, and a line end would break the document's list.
bool isPlainName(const QString& name);

// Whether the list holds the name, ignoring letter case.
bool containsName(const QStringList& names, const QString& name);

} // namespace DialogNames
