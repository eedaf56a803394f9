/*
 * Accepts a new bookmark name only while its trimmed form is a plain name that the document's
 * bookmarks do not already hold.
 */
#include "dialogs/NameBookmarkDialog.h"

#include "dialogs/DialogAnswer.h"
#include "dialogs/DialogNames.h"

std::optional<QString> NameBookmarkDialog::ask(const QStringList& bookmarks)
{
    // The dialog is made afresh for each question and deletes itself on closing, as NameDialog
    // sets it to.
    auto* dialog = new NameBookmarkDialog();
    // An empty name among them refuses a name of blanks only.
    dialog->existing = bookmarks + QStringList{QString()};
    return askModal(dialog, &NameBookmarkDialog::chosen);
}

NameBookmarkDialog::NameBookmarkDialog()
    : NameDialog(QStringLiteral("Name Bookmark"), QStringLiteral("Bookmark name:"))
{
}

bool NameBookmarkDialog::isAcceptable(const QString& typed) const
{
    const QString name = typed.trimmed();
    return !typed.isEmpty() && DialogNames::isPlainName(name) &&
           !DialogNames::containsName(existing, name);
}
