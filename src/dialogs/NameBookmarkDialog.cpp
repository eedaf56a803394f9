#include "dialogs/NameBookmarkDialog.h"

#include "app/GlobalsModule.h"
#include "dialogs/DialogNames.h"
#include "dialogs/NameDialogForm.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

NameBookmarkDialog* NameBookmarkDialog::instance()
{
    static QPointer<NameBookmarkDialog> open;
    if (!open)
        open = new NameBookmarkDialog();
    return open;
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
    // The list ends in a TAB, so its last field is empty: a name of blanks
    // only is refused as soon as the document has a bookmark, and also when it
    // has none.
    const QStringList existing = GlobalsModule::gSectionName.split(u'\t');
    ButtonOK->setEnabled(!typed.isEmpty() && DialogNames::isPlainName(name) &&
                         !DialogNames::containsName(existing, name));
}

void NameBookmarkDialog::ButtonOK_Action()
{
    if (!ButtonOK->isEnabled())
        return;
    GlobalsModule::gSectionName = NameEdit->text().trimmed();
    done(QDialog::Accepted);
}

void NameBookmarkDialog::ButtonCancel_Action()
{
    GlobalsModule::gSectionName.clear();
    done(QDialog::Rejected);
}

void NameBookmarkDialog::reject()
{
    ButtonCancel_Action();
}
