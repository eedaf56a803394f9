/*
 * Asks whether to save a changed file before it closes. Buttons and keys lead to answer(), which
 * leaves "Save", "Cancel" or "Nosave" in App()->theResult and then closes the dialog. All three
 * answers end in accept(), so the caller must read theResult and cannot tell them apart by the
 * dialog's result code. The ConfirmSaveDialog() function keeps one shared dialog and makes another
 * once that is deleted.
 */
#include "lifecycle/ConfirmSaveDialog.h"

#include "app/App.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace {

QPointer<class ConfirmSaveDialog> theDialog;

} // namespace

ConfirmSaveDialog::ConfirmSaveDialog(QWidget* parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Confirm"));
    setFixedSize(360, 130);
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Canvas1"));
    icon->setGeometry(20, 19, 50, 50);
    icon->setContentsMargins(5, 5, 0, 0);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));

    // QLabel breaks lines at a line feed, so the carriage return is exchanged for one.
    question = new QLabel(
        QStringLiteral("File has been changed.\rSave before closing?").replace(u'\r', u'\n'), this);
    question->setObjectName(QStringLiteral("question"));
    question->setGeometry(89, 19, 244, 50);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    nosaveButton = new QPushButton(QStringLiteral("Don't Save"), this);
    nosaveButton->setObjectName(QStringLiteral("nosaveButton"));
    nosaveButton->setGeometry(20, 94, 100, 20);
    // Without this, QDialog would make the button the default whenever it has the focus, in place
    // of Save.
    nosaveButton->setAutoDefault(false);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(181, 94, 72, 20);
    cancelButton->setAutoDefault(false);
    saveButton = new QPushButton(QStringLiteral("Save"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setGeometry(271, 94, 72, 20);
    saveButton->setDefault(true);

    connect(saveButton, &QPushButton::clicked, this, &ConfirmSaveDialog::saveButton_Action);
    connect(cancelButton, &QPushButton::clicked, this, &ConfirmSaveDialog::cancelButton_Action);
    connect(nosaveButton, &QPushButton::clicked, this, &ConfirmSaveDialog::nosaveButton_Action);
}

void ConfirmSaveDialog::answer(const QString& result)
{
    // Stored before accept(), which ends a running exec() and lets the caller go on to read it.
    App()->theResult = result;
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
    // Typing "d" or "D" answers Don't Save; false is returned even then.
    if (key.toUpper() == QLatin1String("D"))
        nosaveButton_Action();
    return false;
}

void ConfirmSaveDialog::keyPressEvent(QKeyEvent* event)
{
    // Return and Escape are taken here because QDialog's own Escape handling would reject the
    // dialog without setting theResult.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        saveButton_Action();
        return;
    case Qt::Key_Escape:
        cancelButton_Action();
        return;
    default:
        break;
    }
    Event_KeyDown(event->text());
    // Event_KeyDown's result does not tell whether D was pressed, but an answered dialog is
    // hidden, so its key goes no further.
    if (isVisible())
        QDialog::keyPressEvent(event);
}

class ConfirmSaveDialog* ConfirmSaveDialog()
{
    if (!theDialog)
        theDialog = new class ConfirmSaveDialog();
    return theDialog;
}
