// The bookmark codes in the document's stored texts.
#include "editing/DocumentBookmarks.h"

#include "document/Document.h"
#include "document/TextClass.h"
#include "editing/InTextCodes.h"

namespace DocumentBookmarks {

// The list starts with an empty element 0, so the names count from 1. They follow section order,
// and a name used twice is listed twice.
void buildNamedBookmarks(Document& doc)
{
    doc.namedBookmarks = {QString()};
    for (int n = 1; n <= doc.ubound(); ++n) {
        if (!doc.theText[n])
            continue;
        for (const InTextCodes::Code& code :
             InTextCodes::findNamed(doc.theText[n]->text, InTextCodes::kBookmark))
            doc.namedBookmarks.append(code.name);
    }
}

bool removeAllBookmarks(Document& doc)
{
    bool removed = false;
    for (int n = 1; n <= doc.ubound(); ++n) {
        if (!doc.theText[n])
            continue;
        // The codes are taken out of a copy, and comparing it with the stored text limits
        // setSectionText to the sections that really changed.
        QString text = doc.theText[n]->text;
        InTextCodes::removeNamed(text, InTextCodes::kBookmark);
        if (text != doc.theText[n]->text) {
            removed = true;
            doc.setSectionText(n, text);
        }
    }
    return removed;
}

} // namespace DocumentBookmarks
