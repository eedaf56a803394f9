/*
 * Asks for a whole number in a small modal dialog and gives back an optional. Typing is filtered
 * key by key so that only digits reach the field, and the range is checked when OK is pressed. The
 * field's other ways in, drop, context menu and Paste, are closed because they would go round the
 * key filter.
 */
#include "dialogs/FontSizeDialog.h"

#include "dialogs/DialogAnswer.h"
#include "dialogs/OKCancelButtons.h"
#include "framework/DialogLayout.h"
#include "framework/MenuBar.h"
#include "framework/Seams.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

std::optional<int> FontSizeDialog::ask(int shown)
{
    auto* dialog = new FontSizeDialog();
    dialog->Event_Open(shown);
    return askModal(dialog, &FontSizeDialog::chosen);
}

FontSizeDialog::FontSizeDialog()
    : AnsweringDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Font Size"));

    OKCancelButtons::make(
        this, PushButton1, PushButton2, [this] { PushButton1_Action(); },
        [this] { PushButton2_Action(); });

    auto* group = new QGroupBox(QStringLiteral("Size:"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    QFont bold = group->font();
    bold.setBold(true);
    group->setFont(bold);

    EditField1 = new QLineEdit(group);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    // The group's bold font would otherwise pass down to the field.
    EditField1->setFont(DialogLayout::plain(font()));
    EditField1->setMinimumWidth(DialogLayout::charactersWide(EditField1, 24));
    // Nothing can be pasted or dropped into the field.
    EditField1->setContextMenuPolicy(Qt::NoContextMenu);
    EditField1->setAcceptDrops(false);
    EditField1->installEventFilter(this);
    (new QVBoxLayout(group))->addWidget(EditField1);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(group);
    layout->addWidget(DialogLayout::buttonRow(this, PushButton1, PushButton2));
}

// Selecting the number lets the first digit typed replace it.
void FontSizeDialog::Event_Open(int shown)
{
    EditField1->setText(QString::number(shown));
    EditField1->selectAll();
}

// Either lookup may find nothing, and then there is nothing to disable.
void FontSizeDialog::EnableMenuItems()
{
    if (MenuBar* bar = MenuBar::current())
        if (MenuItem* paste = bar->Lookup(QStringLiteral("EditPaste")))
            paste->setEnabled(false);
}

// Answers true to swallow a key. Return, Escape, Backspace and the modifiers pass, as do the
// digits 0 to 9 without Control; others, arrow keys and Tab included, beep.
bool FontSizeDialog::EditField1_KeyDown(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Escape: // reaches the cancel button
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return false;
    default:
        break;
    }
    const QString text = key.text();
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9' &&
        !(key.modifiers() & Qt::ControlModifier))
        return false;
    Seams::Beep();
    return true;
}

bool FontSizeDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditField1 && event->type() == QEvent::KeyPress)
        return EditField1_KeyDown(*static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void FontSizeDialog::PushButton1_Action()
{
    // An empty field or a number too large for an int leaves ok false; 0 and 1000 fail the range.
    // In each case the dialog stays open for another try.
    bool ok = false;
    const int size = EditField1->text().toInt(&ok);
    if (!ok || size < 1 || size > kLargestSize) {
        Seams::Beep();
        return;
    }
    answer(size);
}

void FontSizeDialog::PushButton2_Action()
{
    reject();
}
