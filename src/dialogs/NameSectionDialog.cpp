#include "dialogs/NameSectionDialog.h"

#include "app/GlobalsModule.h"
#include "dialogs/DialogNames.h"
#include "framework/MenuBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

NameSectionDialog* NameSectionDialog::instance()
{
    static QPointer<NameSectionDialog> open;
    if (!open)
        open = new NameSectionDialog();
    return open;
}

NameSectionDialog::NameSectionDialog()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Add Section"));
    setFixedSize(300, 100);

    auto* prompt = new QLabel(QStringLiteral("New section name:"), this);
    prompt->setObjectName(QStringLiteral("Label"));
    prompt->setGeometry(18, 10, 266, 21);
    Label.append(prompt);

    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameEdit->setGeometry(16, 33, 266, 22);
    connect(NameEdit, &QLineEdit::textChanged, this, [this] { NameEdit_TextChange(); });

    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(117, 67, 72, 20);
    ButtonCancel->setAutoDefault(false);
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancel_Action(); });

    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setGeometry(211, 67, 72, 20);
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOK_Action(); });

    AddMenuHandler(QStringLiteral("EditSelectAll"), [this] { return _EditSelectAll_Action(); });
}

void NameSectionDialog::init()
{
    NameEdit->setText(GlobalsModule::gSectionName);
    NameEdit->selectAll();
    NameEdit_TextChange();
}

bool NameSectionDialog::isAcceptable(const QString& typed) const
{
    const QString name = typed.trimmed();
    if (!DialogNames::isPlainName(name))
        return false;
    return !DialogNames::containsName(theSections, name);
}

void NameSectionDialog::NameEdit_TextChange()
{
    ButtonOK->setEnabled(isAcceptable(NameEdit->text()));
}

void NameSectionDialog::ButtonOK_Action()
{
    // Return reaches the default button only while it is enabled; this guards
    // any other way of calling it.
    if (!ButtonOK->isEnabled())
        return;
    GlobalsModule::gSectionName = NameEdit->text().trimmed();
    done(QDialog::Accepted);
}

void NameSectionDialog::ButtonCancel_Action()
{
    GlobalsModule::gSectionName.clear();
    done(QDialog::Rejected);
}

void NameSectionDialog::reject()
{
    ButtonCancel_Action();
}

bool NameSectionDialog::_EditSelectAll_Action()
{
    NameEdit->selectAll();
    return true;
}

void NameSectionDialog::EnableMenuItems()
{
    MenuBar* bar = MenuBar::current();
    MenuItem* selectAll = bar ? bar->Lookup(QStringLiteral("EditSelectAll")) : nullptr;
    if (selectAll && NameEdit->selectedText().size() != NameEdit->text().size())
        selectAll->setEnabled(true);
}
