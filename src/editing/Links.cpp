// Link and insert codes: writing them through the Section/Link Tag dialog,
// and following a code or a name to its section or bookmark.
#include "editing/Links.h"

#include "document/Document.h"
#include "document/SectionPane.h"
#include "document/TextClass.h"
#include "editing/Bookmarks.h"
#include "editing/InTextCodes.h"
#include "editing/PaneEdits.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QUrl>

namespace {

// Where the code starts in the text, ignoring case; -1 when it is not there.
// Every code starts with "<", which is rare in prose: looking for that first
// keeps a selection of a whole long section quick to search.
qsizetype indexOfCode(QStringView text, const QString& code)
{
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1))
        if (text.sliced(at).startsWith(code, Qt::CaseInsensitive))
            return at;
    return -1;
}

// Whether a section's text is long enough to hold a bookmark code: nothing to
// search for, and so no need to store the pane first, when the code is longer
// than every section's text.
bool bookmarkCodeFits(SectionPane& pane, qsizetype codeLength)
{
    const Document& doc = pane.document();
    qsizetype longest = pane.shownSection() >= 1 ? pane.pane().Length() : 0;
    for (int n = 1; n <= doc.ubound(); ++n)
        longest = qMax(longest, doc.theText[n] ? doc.theText[n]->text.size() : 0);
    return codeLength <= longest;
}

} // namespace

namespace Links {

void insertLink(SectionPane& pane, const AskLinkTag& askTag)
{
    pane.saveUndo();
    PaneChange change(pane);
    const Document& doc = pane.document();
    QStringList sections;
    for (int n = 1; n <= doc.ubound(); ++n)
        sections << doc.theText[n]->name;
    const std::optional<LinkTag> tag = askTag(sections, Seams::optionKey());
    if (tag)
        PaneEdits::insertAtCaret(pane.pane(),
                                 (tag->insert ? InTextCodes::kInsert : InTextCodes::kLink) +
                                     tag->section + QLatin1Char('>'));
}

bool isHotLink(SectionPane& pane, const QString& text)
{
    QStringView name = text;
    for (const QString& keyword : {InTextCodes::kLink, InTextCodes::kInsert}) {
        const qsizetype at = indexOfCode(name, keyword);
        if (at >= 0)
            name = name.sliced(at + keyword.size());
    }
    if (name.endsWith(QLatin1Char('>')))
        name.chop(1);
    const Document& doc = pane.document();
    for (int n = 1; n <= doc.ubound(); ++n) {
        // As TextEquals does, without copying a long selection.
        if (doc.theText[n] &&
            QStringView(doc.theText[n]->name).compare(name, Qt::CaseInsensitive) == 0) {
            pane.showSection(n);
            return true;
        }
    }
    const qsizetype codeLength = InTextCodes::kBookmark.size() + name.size() + 1;
    return bookmarkCodeFits(pane, codeLength) &&
           Bookmarks::findNamedBookmark(pane, InTextCodes::kBookmark + name.toString() +
                                                  QLatin1Char('>'));
}

void followWord(SectionPane& pane, const QString& word)
{
    if (isHotLink(pane, word))
        return;
    // The word runs to the line's end; the address ends there too.
    QString address = word.section(QLatin1Char(' '), 0, 0).section(QChar(13), 0, 0);
    if (address.contains(QLatin1Char('@')) &&
        !address.contains(QLatin1String("mailto:"), Qt::CaseInsensitive))
        address.prepend(QStringLiteral("mailto:"));
    address.remove(QLatin1Char('<'));
    address.remove(QLatin1Char('>'));
    // A word without a scheme, a dead link's keyword among them, is no
    // address: the desktop would open a file of that name from wherever the
    // program was started.
    const QUrl url(address);
    if (!url.isValid() || url.isRelative()) {
        Seams::Beep();
        return;
    }
    Seams::openUrl(url);
}

} // namespace Links
