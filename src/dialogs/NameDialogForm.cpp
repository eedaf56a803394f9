/*
 * Builds the name field, its prompt and the two buttons inside a dialog that the caller owns. The
 * new controls are handed back through the references in Controls, and the callbacks in Handlers
 * are bound to the signals of the field and the buttons.
 */
#include "dialogs/NameDialogForm.h"

#include "framework/DialogLayout.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace NameDialogForm {

void build(QDialog* dialog, const QString& prompt, const Handlers& handlers,
           const Controls& controls)
{
    auto* label = new QLabel(prompt, dialog);
    label->setObjectName(QStringLiteral("Label"));
    controls.Label.append(label);

    auto* field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("NameEdit"));
    field->setMinimumWidth(DialogLayout::charactersWide(field, 40));
    // Controls arrives const, but its members are references, so this still sets the caller's own
    // pointer.
    controls.NameEdit = field;
    label->setBuddy(field);

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    cancel->setAutoDefault(false);
    controls.ButtonCancel = cancel;

    auto* ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    controls.ButtonOK = ok;

    auto* layout = new QVBoxLayout(dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addSpacing(layout->spacing());
    layout->addWidget(DialogLayout::buttonRow(dialog, ok, cancel));

    // The dialog is the context of these connections, so they end with it and no handler runs
    // after it is gone.
    QObject::connect(field, &QLineEdit::textChanged, dialog, handlers.textChanged);
    QObject::connect(ok, &QPushButton::clicked, dialog, handlers.ok);
    QObject::connect(cancel, &QPushButton::clicked, dialog, handlers.cancel);
}

} // namespace NameDialogForm
