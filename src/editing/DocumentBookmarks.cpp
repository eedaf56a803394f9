// The bookmark codes in the document's stored texts.
#include "document/Document.h"

#include "document/TextClass.h"
#include "editing/InTextCodes.h"

void Document::buildNamedBookmarks()
{
    namedBookmarks = {QString()};
    for (int n = 1; n <= ubound(); ++n) {
        if (!theText[n])
            continue;
        for (const InTextCodes::Code& code :
             InTextCodes::findNamed(theText[n]->text, InTextCodes::kBookmark))
            namedBookmarks.append(code.name);
    }
}

bool Document::removeAllBookmarks()
{
    bool removed = false;
    for (int n = 1; n <= ubound(); ++n) {
        if (!theText[n])
            continue;
        const QString before = theText[n]->text;
        InTextCodes::removeNamed(theText[n]->text, InTextCodes::kBookmark);
        if (theText[n]->text != before) {
            removed = true;
            emit sectionTextChanged(n);
            setModified(true);
        }
    }
    return removed;
}
