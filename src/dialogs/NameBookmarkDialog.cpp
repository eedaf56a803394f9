#include "dialogs/NameBookmarkDialog.h"

#include "app/GlobalsModule.h"
#include "dialogs/DialogNames.h"

#include <QLabel>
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
    setFixedSize(300, 100);

    auto* prompt = new QLabel(QStringLiteral("Bookmark name:"), this);
    prompt->setObjectName(QStringLiteral("Label"));
    prompt->setGeometry(18, 11, 264, 21);
    Label.append(prompt);

    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameEdit->setGeometry(16, 33, 264, 22);
    connect(NameEdit, &QLineEdit::textChanged, this, [this] { NameEdit_TextChange(); });

    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(115, 67, 72, 20);
    ButtonCancel->setAutoDefault(false);
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancel_Action(); });

    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setGeometry(208, 67, 72, 20);
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOK_Action(); });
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
