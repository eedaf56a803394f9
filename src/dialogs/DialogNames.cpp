/*
 * Scans names character by character or list by list; an empty name is plain, and an empty list
 * contains no name.
 */
#include "dialogs/DialogNames.h"

#include "framework/TextFunctions.h"

namespace DialogNames {

bool isPlainName(const QString& name)
{
    return !name.contains(u'\t') && !name.contains(u'\r') && !name.contains(u'\n');
}

bool containsName(const QStringList& names, const QString& name)
{
    for (const QString& existing : names)
        if (TextEquals(existing, name))
            return true;
    return false;
}

} // namespace DialogNames
