// Replace All on the document's stored texts.
#include "document/Document.h"

#include "document/TextClass.h"
#include "editing/FindReplaceModule.h"

// The stored text is changed in place, so the signal and the modified flag follow here, but just
// when something was replaced. A number that is no section counts as 0 replacements.
int Document::replaceInSection(int n, const QString& find, const QString& replacement)
{
    if (!isSection(n))
        return 0;
    const int count = FindReplaceModule::fastFindReplace(find, replacement, theText[n]->text);
    if (count > 0) {
        emit sectionTextChanged(n);
        setModified(true);
    }
    return count;
}

int Document::replaceAll(const QString& find, const QString& replacement,
                         const std::function<bool(int)>& visit)
{
    int count = 0;
    for (int n = 1; n <= ubound(); ++n) {
        // The callback runs before its section is changed. Returning false stops there, and
        // replacements in earlier sections stay and are counted.
        if (visit && !visit(n))
            break;
        count += replaceInSection(n, find, replacement);
    }
    return count;
}
