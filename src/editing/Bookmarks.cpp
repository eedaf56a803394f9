// Bookmark codes: the document's list of bookmark names, the jumps to them,
// and the commands that insert and clear them.
#include "editing/Bookmarks.h"

#include "document/Document.h"
#include "document/SectionPane.h"
#include "document/TextClass.h"
#include "editing/DocumentBookmarks.h"
#include "editing/InTextCodes.h"
#include "editing/PaneEdits.h"
#include "framework/EditField.h"
#include "framework/Seams.h"

namespace Bookmarks {

// The pane is stored first because the names are read from the document's stored texts, which must
// include what is in the pane now.
void buildNamedBookmarks(SectionPane& pane)
{
    pane.storePane();
    DocumentBookmarks::buildNamedBookmarks(pane.document());
}

// The search covers each section once, beginning with the one shown. No sections or an empty code
// gives false, and so does a code that is nowhere; the pane's selection is then left as it was.
bool findNamedBookmark(SectionPane& pane, const QString& code)
{
    pane.storePane();
    const Document& doc = pane.document();
    const int count = doc.ubound();
    if (count < 1 || code.isEmpty())
        return false;
    const int first = std::max(pane.shownSection(), 1);
    for (int step = 0; step < count; ++step) {
        // Section numbers run from 1, so the sum is taken from 0 and shifted back. With 3 sections
        // and section 2 shown, the steps visit 2, 3 and 1.
        const int n = (first - 1 + step) % count + 1;
        if (!doc.theText[n])
            continue;
        const qsizetype hit = doc.theText[n]->text.indexOf(code, 0, Qt::CaseInsensitive);
        if (hit < 0)
            continue;
        pane.showSection(n);
        pane.selectInPane(static_cast<int>(hit), static_cast<int>(code.size()), true);
        return true;
    }
    return false;
}

bool findNextBookmark(SectionPane& pane)
{
    pane.storePane();
    const Document& doc = pane.document();
    const int count = doc.ubound();
    if (count < 1)
        return false;
    const int first = std::max(pane.shownSection(), 1);
    const int end = pane.pane().SelStart() + pane.pane().SelLength();
    const QString keyword = InTextCodes::kBookmark;
    // The start section from just before the selection's end, then the others
    // from their starts, and at last the start section again from its start.
    for (int step = 0; step <= count; ++step) {
        const int n = (first - 1 + step) % count + 1;
        if (!doc.theText[n])
            continue;
        const QString& text = doc.theText[n]->text;
        // A code selected by the last jump ends in '>', and the search starts on that character,
        // past the keyword, so the same code is not found again until the search has wrapped
        // round. The lower bound of 0 serves a caret at the very start.
        const int from = step == 0 ? std::max(end - 1, 0) : 0;
        const qsizetype hit = text.indexOf(keyword, from, Qt::CaseInsensitive);
        if (hit < 0)
            continue;
        const qsizetype close = text.indexOf(QLatin1Char('>'), hit);
        // An unclosed code selects only its keyword.
        const qsizetype length = close < 0 ? keyword.size() : close - hit + 1;
        pane.showSection(n);
        pane.selectInPane(static_cast<int>(hit), static_cast<int>(length), true);
        return true;
    }
    return false;
}

// Selected text becomes the bookmark's name as it stands, and no name is asked for. After Cancel
// or an empty name the text and the list stay unchanged.
void insertBookmark(SectionPane& pane, const AskBookmarkName& askName)
{
    EditField& field = pane.pane();
    pane.saveUndo();
    if (field.SelLength() > 0) {
        field.setSelText(InTextCodes::kBookmark + field.SelText() + QLatin1Char('>'));
    } else {
        // Element 0 of the list is an empty placeholder, so mid(1) passes on just the real names.
        const std::optional<QString> name = askName(pane.document().namedBookmarks.mid(1));
        if (!name || name->isEmpty())
            return;
        PaneEdits::insertAtCaret(field, InTextCodes::kBookmark + *name + QLatin1Char('>'));
    }
    buildNamedBookmarks(pane);
}

void bookmarkMenuItem_Action(SectionPane& pane, const QString& name)
{
    if (Seams::optionKey()) {
        pane.pane().setSelText(InTextCodes::kLink + name + QLatin1Char('>'));
        return;
    }
    // The closing '>' is part of what is sought, so the name "ab" does not match a bookmark called
    // "abc". When the code is gone, the list is out of date and is built again after the beep.
    if (!findNamedBookmark(pane, InTextCodes::kBookmark + name + QLatin1Char('>'))) {
        Seams::Beep();
        buildNamedBookmarks(pane);
    }
}

void clearSectionBookmarks(SectionPane& pane)
{
    pane.storePane();
    InTextCodes::removeNamed(pane.pane(), InTextCodes::kBookmark);
    buildNamedBookmarks(pane);
}

void clearAllBookmarks(SectionPane& pane)
{
    pane.storePane();
    const int shown = pane.shownSection();
    // The pane is switched to 0, outside the section numbers, while the stored texts change, and
    // the earlier section is shown again before the rebuild, which stores the pane once more.
    pane.showSection(0);
    DocumentBookmarks::removeAllBookmarks(pane.document());
    pane.showSection(shown);
    buildNamedBookmarks(pane);
}

} // namespace Bookmarks
