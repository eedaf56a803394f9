/*
 * Walks a document's sections in order and stops at the first with a paragraph over the pane's
 * limit, which becomes the message for the user.
 */
#include "lifecycle/paneLimits.h"

#include "document/Document.h"
#include "document/TextClass.h"
#include "framework/EditField.h"
#include "framework/FileNames.h"
#include "framework/NumberFunctions.h"
#include "framework/PaneLayout.h"

#include <QFileInfo>

namespace paneLimits {

QString unshowableParagraph(const Document& document, const QString& file)
{
    // Sections count from 1 up to and including ubound(); with none, the loop is skipped and the
    // answer is empty.
    for (int n = 1; n <= document.ubound(); ++n) {
        const qsizetype longest = EditField::longestParagraph(document.theText[n]->text);
        // A paragraph of exactly the limit still passes.
        if (longest <= PaneLayout::kLongestParagraph)
            continue;
        return QStringLiteral("Sorry, “%1” can't be opened: its section “%2” holds a paragraph of "
                              "%3 characters, and the editing pane shows paragraphs of up to %4.")
            .arg(FileNames::shown(QFileInfo(file).fileName()), document.theText[n]->name,
                 Format(double(longest), QStringLiteral("#,###")),
                 Format(PaneLayout::kLongestParagraph, QStringLiteral("#,###")));
    }
    return QString();
}

} // namespace paneLimits
