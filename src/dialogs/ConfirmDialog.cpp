/*
 * Asks an OK or Cancel question and gives back a bool. ask finds or makes the dialog, sets the
 * question and runs it through askModal, which reads chosen and then deletes the dialog. The
 * buttons only set or clear chosen and close.
 */
#include "dialogs/ConfirmDialog.h"

#include "dialogs/DialogAnswer.h"
#include "framework/AccessibleRole.h"
#include "framework/DialogLayout.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace {

// Shows the platform's caution icon.
class CautionIcon : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // A 40 by 40 icon drawn at 5, 5 leaves an even margin of 5 in the 50 by 50 widget.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
        painter.drawPixmap(5, 5, icon.pixmap(40, 40));
    }
};

} // namespace

// The QPointer turns null when the dialog is deleted, so the next call makes a new one. The owner
// counts only when a dialog is made.
ConfirmDialog* ConfirmDialog::instance(QWidget* owner)
{
    static QPointer<ConfirmDialog> open;
    if (!open)
        open = new ConfirmDialog(owner);
    return open;
}

bool ConfirmDialog::ask(QWidget* owner, const QString& text)
{
    ConfirmDialog* dialog = instance(owner);
    // The program's line end is CR; the label breaks lines at LF.
    dialog->question->setText(QString(text).replace(u'\r', u'\n'));
    // No stored answer, as after Cancel or when the dialog went during the run, counts as false.
    return askModal(dialog, &ConfirmDialog::chosen).value_or(false);
}

ConfirmDialog::ConfirmDialog(QWidget* owner) : AnsweringDialog(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Confirm"));

    Canvas1 = new CautionIcon(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    AccessibleRole::set(Canvas1, QAccessible::Graphic);
    Canvas1->setAccessibleName(QStringLiteral("Caution"));
    Canvas1->setFixedSize(50, 50);

    question = new QLabel(this);
    question->setObjectName(QStringLiteral("question"));
    // Plain text shows a "<" in the question as it is, instead of reading it as markup.
    question->setTextFormat(Qt::PlainText);

    // Only Return and Escape answer from the keyboard: the buttons take no
    // focus and have no Alt keys, so no other key can press one.
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setFocusPolicy(Qt::NoFocus);
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelButton_Action(); });

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setFocusPolicy(Qt::NoFocus);
    // As the default button, OK is what Return presses.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, [this] { okButton_Action(); });

    DialogLayout::alertLayout(this, Canvas1, question,
                              DialogLayout::buttonRow(this, okButton, cancelButton));
}

void ConfirmDialog::okButton_Action()
{
    answer(true);
}

// Takes the same way out as Escape, so chosen is cleared.
void ConfirmDialog::cancelButton_Action()
{
    reject();
}
