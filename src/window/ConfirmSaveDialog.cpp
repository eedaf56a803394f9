/*
 * Asks what to do with unsaved changes and reports the answer as a string. The accessor keeps at
 * most one dialog on hand, and ask puts the question into it and runs it through askModal. Buttons
 * and keys lead to the same three action methods, which pass their word to answer, where it is
 * stored and the dialog ends.
 */
#include "window/ConfirmSaveDialog.h"

#include "dialogs/DialogAnswer.h"
#include "framework/DialogLayout.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace {

// Turns null by itself when the dialog is deleted, so it never dangles after WA_DeleteOnClose has
// taken effect.
QPointer<class ConfirmSaveDialog> theDialog;

} // namespace

ConfirmSaveDialog::ConfirmSaveDialog(QWidget* parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Confirm"));
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Canvas1"));
    icon->setFixedSize(50, 50);
    icon->setContentsMargins(5, 5, 0, 0);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));

    // QLabel breaks plain text at a line feed, hence the replacement. It covers this default text
    // only; ask sets its text as passed.
    question = new QLabel(
        QStringLiteral("File has been changed.\rSave before closing?").replace(u'\r', u'\n'), this);
    question->setObjectName(QStringLiteral("question"));

    nosaveButton = new QPushButton(QStringLiteral("&Don't Save"), this);
    nosaveButton->setObjectName(QStringLiteral("nosaveButton"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and would take over the
    // default from Save on getting focus.
    nosaveButton->setAutoDefault(false);
    cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    saveButton = new QPushButton(QStringLiteral("&Save"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setDefault(true);

    // Don't Save stands apart at the left, Cancel and Save at the right.
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(nosaveButton, QDialogButtonBox::DestructiveRole);
    buttons->addButton(cancelButton, QDialogButtonBox::RejectRole);
    buttons->addButton(saveButton, QDialogButtonBox::AcceptRole);
    buttons->setMinimumWidth(DialogLayout::titleWidth(this));

    DialogLayout::alertLayout(this, icon, question, buttons);

    connect(saveButton, &QPushButton::clicked, this, &ConfirmSaveDialog::saveButton_Action);
    connect(cancelButton, &QPushButton::clicked, this, &ConfirmSaveDialog::cancelButton_Action);
    connect(nosaveButton, &QPushButton::clicked, this, &ConfirmSaveDialog::nosaveButton_Action);
}

QString ConfirmSaveDialog::ask(const QString& question)
{
    // Inside the class the bare name means the class, so the leading :: is needed to reach the
    // accessor function.
    class ConfirmSaveDialog* dialog = ::ConfirmSaveDialog();
    // The parameter hides the label of the same name, which is therefore reached through dialog.
    dialog->question->setText(question);
    return askModal(dialog, &ConfirmSaveDialog::chosen);
}

void ConfirmSaveDialog::answer(const QString& result)
{
    // Stored before accept, so that whatever runs when the dialog finishes already finds the
    // answer.
    chosen = result;
    accept();
    close();
}

void ConfirmSaveDialog::saveButton_Action()
{
    answer(QStringLiteral("Save"));
}

void ConfirmSaveDialog::cancelButton_Action()
{
    answer(QStringLiteral("Cancel"));
}

void ConfirmSaveDialog::nosaveButton_Action()
{
    answer(QStringLiteral("Nosave"));
}

bool ConfirmSaveDialog::Event_KeyDown(const QString& key)
{
    // Upper-casing lets both "d" and "D" choose Don't Save without a modifier.
    if (key.toUpper() == QLatin1String("D"))
        nosaveButton_Action();
    return false;
}

void ConfirmSaveDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        saveButton_Action();
        return;
    // Handled here because QDialog's own Escape rejects the dialog without setting chosen.
    case Qt::Key_Escape:
        cancelButton_Action();
        return;
    default:
        break;
    }
    Event_KeyDown(event->text());
    // A "D" has already hidden the dialog by now, and the key must not be handled a second time.
    if (isVisible())
        QDialog::keyPressEvent(event);
}

class ConfirmSaveDialog* ConfirmSaveDialog()
{
    if (!theDialog)
        theDialog = new class ConfirmSaveDialog();
    return theDialog;
}
