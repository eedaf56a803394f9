/*
 * Builds the form for typing one name and keeps its OK button in step with what is typed. Each
 * change of the text runs NameEdit_TextChange, which asks the subclass's isAcceptable for a
 * verdict. OK hands the trimmed text to answer, while Cancel rejects the dialog.
 */
#include "dialogs/NameDialog.h"

#include "framework/DialogLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NameDialog::NameDialog(const QString& title, const QString& prompt)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);

    auto* label = new QLabel(prompt, this);
    label->setObjectName(QStringLiteral("Label"));
    Label.append(label);

    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameEdit->setMinimumWidth(DialogLayout::charactersWide(NameEdit, 40));
    label->setBuddy(NameEdit);

    ButtonCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Buttons in a QDialog are auto-default unless told otherwise; without this, Return would
    // press Cancel while it has the focus.
    ButtonCancel->setAutoDefault(false);

    ButtonOK = new QPushButton(QStringLiteral("&OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(NameEdit);
    layout->addSpacing(layout->spacing());
    layout->addWidget(DialogLayout::buttonRow(this, ButtonOK, ButtonCancel));

    connect(NameEdit, &QLineEdit::textChanged, this, [this] { NameEdit_TextChange(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOK_Action(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancel_Action(); });
}

void NameDialog::NameEdit_TextChange()
{
    // The text goes in untrimmed, so isAcceptable has to allow for blanks around the name that
    // ButtonOK_Action later strips.
    ButtonOK->setEnabled(isAcceptable(NameEdit->text()));
}

void NameDialog::ButtonOK_Action()
{
    // Return reaches the default button only while it is enabled; this guards
    // any other way of calling it.
    if (!ButtonOK->isEnabled())
        return;
    answer(NameEdit->text().trimmed());
}

void NameDialog::ButtonCancel_Action()
{
    reject();
}
