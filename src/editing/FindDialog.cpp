/*
 * Asks for search and replacement text and passes the answers on through the GlobalsModule
 * variables. The constructor fills the controls from those globals, and the Find, Replace and
 * Replace All buttons write them back together with the name of the button pressed. One dialog
 * exists at a time; it deletes itself on closing, and the next call of instance() builds a new
 * one. A caller runs it with showModal() and then reads gFindPressed.
 */
#include "editing/FindDialog.h"

#include "app/GlobalsModule.h"
#include "framework/Seams.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

QPointer<FindDialog> s_instance;
bool s_buttonPressed = false;

} // namespace

FindDialog* FindDialog::instance()
{
    // The QPointer turns null when the closed dialog is deleted, which is what makes this test
    // build a fresh one.
    if (!s_instance)
        s_instance = new FindDialog();
    return s_instance;
}

bool FindDialog::showModal(FindDialog* dialog)
{
    // The flag lives outside the dialog, which may already be deleted when runModal returns.
    // Cancel sets it too, so a true result means only that a button ended the dialog; gFindPressed
    // tells which.
    s_buttonPressed = false;
    Seams::runModal(dialog);
    return s_buttonPressed;
}

FindDialog::FindDialog()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Find"));
    setModal(true);
    resize(400, 225);
    setMinimumSize(64, 64);

    GroupBox1 = new QGroupBox(QStringLiteral("Search Within:"), this);
    GroupBox1->setGeometry(13, 112, 367, 65);
    FindEdit = new QLineEdit(this);
    FindEdit->setGeometry(79, 14, 230, 22);
    ReplaceEdit = new QLineEdit(this);
    ReplaceEdit->setGeometry(79, 45, 230, 22);
    for (const auto& [caption, top] : {std::pair{"Find:", 17}, std::pair{"Replace:", 48}}) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(10, top, 60, 16);
        Label.append(label);
    }
    ButtonOK = new QPushButton(QStringLiteral("Find"), this);
    ButtonOK->setGeometry(308, 190, 72, 20);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setGeometry(13, 190, 72, 20);
    RadioLimit = new QRadioButton(QStringLiteral("Current section"), GroupBox1);
    RadioLimit->setGeometry(16, 30, 130, 20);
    RadioAll = new QRadioButton(QStringLiteral("All sections"), GroupBox1);
    RadioAll->setGeometry(169, 30, 100, 20);
    // Row 0 sits at 14 beside the Find field and row 1 at 14 + 31 = 45 beside Replace; the same
    // index later tells InsertMenu_Action which field to fill.
    for (int index = 0; index < 2; ++index) {
        auto* button = new QToolButton(this);
        button->setText(QStringLiteral("Insert"));
        button->setGeometry(325, 14 + 31 * index, 55, 22);
        button->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(button);
        for (const QString& item : {QStringLiteral("Tab"), QStringLiteral("Paragraph")})
            menu->addAction(item, this, [this, index, item] { InsertMenu_Action(index, item); });
        button->setMenu(menu);
        InsertMenu.append(button);
    }
    ButtonReplaceAll = new QPushButton(QStringLiteral("Replace All"), this);
    ButtonReplaceAll->setGeometry(108, 190, 100, 20);
    ButtonReplace = new QPushButton(QStringLiteral("Replace"), this);
    ButtonReplace->setGeometry(222, 190, 72, 20);
    caseCheck = new QCheckBox(QStringLiteral("Case sensitive search"), this);
    caseCheck->setGeometry(79, 79, 180, 20);

    FindEdit->setText(GlobalsModule::gFind);
    FindEdit->selectAll();
    ReplaceEdit->setText(GlobalsModule::gReplace);
    ReplaceEdit->selectAll();
    RadioLimit->setChecked(GlobalsModule::gFindLimit);
    RadioAll->setChecked(!GlobalsModule::gFindLimit);
    caseCheck->setChecked(GlobalsModule::gCaseSensitive);

    connect(ButtonOK, &QPushButton::clicked, this, &FindDialog::ButtonOK_Action);
    connect(ButtonReplace, &QPushButton::clicked, this, &FindDialog::ButtonReplace_Action);
    connect(ButtonReplaceAll, &QPushButton::clicked, this, &FindDialog::ButtonReplaceAll_Action);
    connect(ButtonCancel, &QPushButton::clicked, this, &FindDialog::ButtonCancel_Action);
}

void FindDialog::InsertMenu_Action(int index, const QString& item)
{
    QLineEdit* field = index == 0 ? FindEdit : ReplaceEdit;
    // QLineEdit::insert replaces any selected text: "cat" with the caret at its end becomes
    // "cat^t", but with "cat" selected only "^t" remains.
    field->insert(item == QLatin1String("Tab") ? QStringLiteral("^t") : QStringLiteral("^p"));
}

void FindDialog::writeSettings(const QString& pressed)
{
    GlobalsModule::gFind = FindEdit->text();
    GlobalsModule::gReplace = ReplaceEdit->text();
    GlobalsModule::gFindLimit = RadioLimit->isChecked();
    GlobalsModule::gCaseSensitive = caseCheck->isChecked();
    GlobalsModule::gFindPressed = pressed;
    finish();
}

void FindDialog::finish()
{
    // Must be set before done() and close(), which can lead back into reject(); there an unset
    // flag would replace the button just recorded with "Cancel".
    m_written = true;
    s_buttonPressed = true;
    done(QDialog::Accepted);
    close();
}

void FindDialog::ButtonOK_Action()
{
    writeSettings(QStringLiteral("Find"));
}

void FindDialog::ButtonReplace_Action()
{
    writeSettings(QStringLiteral("Replace"));
}

void FindDialog::ButtonReplaceAll_Action()
{
    const bool option = Seams::optionKey();
    if (option)
        Seams::Beep();
    // Set before writeSettings(), which closes the dialog. Holding Option turns the fast mode off,
    // and the beep confirms it.
    GlobalsModule::gFindFast = !option;
    writeSettings(QStringLiteral("Replace All"));
}

void FindDialog::ButtonCancel_Action()
{
    GlobalsModule::gFindPressed = QStringLiteral("Cancel");
    finish();
}

// Escape presses Cancel.
void FindDialog::reject()
{
    if (m_written)
        QDialog::reject();
    else
        ButtonCancel_Action();
}

// Closing the window by other means writes nothing.
void FindDialog::closeEvent(QCloseEvent* event)
{
    // QDialog's close handling calls reject() on a visible dialog; the flag sends that to the
    // plain branch instead of Cancel. s_buttonPressed stays false, so showModal() reports no
    // button.
    m_written = true;
    QDialog::closeEvent(event);
}
