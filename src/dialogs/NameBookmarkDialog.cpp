#include "dialogs/NameBookmarkDialog.h"

#include "dialogs/DialogAnswer.h"
#include "dialogs/DialogNames.h"
#include "dialogs/NameDialogForm.h"

#include <QLineEdit>
#include <QPushButton>

std::optional<QString> NameBookmarkDialog::ask(const QStringList& bookmarks)
{
    auto* dialog = new NameBookmarkDialog();
    // An empty name among them refuses a name of blanks only.
    dialog->existing = bookmarks + QStringList{QString()};
    return askModal(dialog, &NameBookmarkDialog::chosen);
}

NameBookmarkDialog::NameBookmarkDialog()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Name Bookmark"));
    NameDialogForm::build(this, QStringLiteral("Bookmark name:"),
                          {[this] { NameEdit_TextChange(); }, [this] { ButtonOK_Action(); },
                           [this] { ButtonCancel_Action(); }},
                          {Label, NameEdit, ButtonCancel, ButtonOK});
}

void NameBookmarkDialog::NameEdit_TextChange()
{
    const QString typed = NameEdit->text();
    const QString name = typed.trimmed();
    ButtonOK->setEnabled(!typed.isEmpty() && DialogNames::isPlainName(name) &&
                         !DialogNames::containsName(existing, name));
}

void NameBookmarkDialog::ButtonOK_Action()
{
    if (!ButtonOK->isEnabled())
        return;
    chosen = NameEdit->text().trimmed();
    done(QDialog::Accepted);
}

void NameBookmarkDialog::ButtonCancel_Action()
{
    chosen.reset();
    done(QDialog::Rejected);
}

void NameBookmarkDialog::reject()
{
    ButtonCancel_Action();
}
