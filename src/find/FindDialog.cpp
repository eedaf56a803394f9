/*
 * Loads the shared find settings into a modal dialog and, when a button ends it, stores them back
 * with the name of that button. The constructor builds and fills the widgets, so settings are read
 * once for each dialog. Find, Replace and Replace All go through writeSettings() and then
 * finish(); Cancel goes straight to finish() and leaves the search settings alone. showModal()
 * tells its caller whether a button ended the dialog, and FindCommands::doFind() then picks the
 * command from gFindPressed.
 */
#include "find/FindDialog.h"

#include "framework/DialogLayout.h"
#include "framework/Seams.h"
#include "settings/GlobalsModuleSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Becomes null by itself when the closed dialog is deleted, so the next instance() builds a new
// one that reads the current settings.
QPointer<FindDialog> s_instance;
// Kept outside the dialog because showModal() reads it after the dialog has closed and may already
// be deleted.
bool s_buttonPressed = false;

} // namespace

FindDialog* FindDialog::instance()
{
    if (!s_instance)
        s_instance = new FindDialog();
    return s_instance;
}

bool FindDialog::showModal(FindDialog* dialog)
{
    // Cleared for each showing, or a button pressed last time would still count.
    s_buttonPressed = false;
    Seams::runModal(dialog);
    return s_buttonPressed;
}

FindDialog::FindDialog()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Find"));
    setModal(true);

    GroupBox1 = new QGroupBox(QStringLiteral("Search Within:"), this);
    FindEdit = new QLineEdit(this);
    FindEdit->setMinimumWidth(DialogLayout::charactersWide(FindEdit, 36));
    ReplaceEdit = new QLineEdit(this);
    // The buttons hold F and R: the labels reach their fields by N and P.
    const char* const captions[] = {"Fi&nd:", "Re&place:"};
    // Row 0 is find and row 1 is replace; Label, InsertMenu and the index given to
    // InsertMenu_Action() follow the same order.
    const QList<QLineEdit*> fields{FindEdit, ReplaceEdit};
    for (int row = 0; row < 2; ++row) {
        auto* label = new QLabel(QString::fromLatin1(captions[row]), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(fields[row]);
        Label.append(label);
    }
    ButtonOK = new QPushButton(QStringLiteral("&Find"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // The two radio buttons share GroupBox1 as parent, which makes them exclude each other;
    // writeSettings() therefore reads only this one.
    RadioLimit = new QRadioButton(QStringLiteral("Current section"), GroupBox1);
    RadioAll = new QRadioButton(QStringLiteral("All sections"), GroupBox1);
    const QFont small = DialogLayout::smallFont();
    for (int index = 0; index < 2; ++index) {
        auto* button = new QToolButton(this);
        button->setText(QStringLiteral("Insert"));
        button->setAccessibleName(index == 0 ? QStringLiteral("Insert into Find")
                                             : QStringLiteral("Insert into Replace"));
        // The font and the menu are set before the size hint is taken below, since both can affect
        // it.
        button->setFont(small);
        button->setPopupMode(QToolButton::InstantPopup);
        // Owned by the button through its parent, because setMenu() takes no ownership.
        auto* menu = new QMenu(button);
        for (const QString& item : {QStringLiteral("Tab"), QStringLiteral("Paragraph")})
            menu->addAction(item, this, [this, index, item] { InsertMenu_Action(index, item); });
        button->setMenu(menu);
        // Room beside the caption for the arrow that marks the menu.
        button->setMinimumWidth(button->sizeHint().width() +
                                style()->pixelMetric(QStyle::PM_MenuButtonIndicator));
        InsertMenu.append(button);
    }
    ButtonReplaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
    ButtonReplace = new QPushButton(QStringLiteral("&Replace"), this);
    caseCheck = new QCheckBox(QStringLiteral("Case sensitive search"), this);
    // Needs every widget to exist, as it indexes Label and InsertMenu by row.
    layOut();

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

// The two fields, each with its label and Insert menu, the case check box
// under them, the choice of sections below, and the buttons at the bottom.
void FindDialog::layOut()
{
    auto* within = new QHBoxLayout(GroupBox1);
    within->addWidget(RadioLimit);
    within->addWidget(RadioAll);
    within->addStretch();

    auto* fields = new QGridLayout;
    const QList<QLineEdit*> edits{FindEdit, ReplaceEdit};
    for (int row = 0; row < 2; ++row) {
        fields->addWidget(Label[row], row, 0);
        fields->addWidget(edits[row], row, 1);
        fields->addWidget(InsertMenu[row], row, 2);
    }
    fields->addWidget(caseCheck, 2, 1);
    fields->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(GroupBox1);
    layout->addStretch();
    layout->addWidget(
        DialogLayout::buttonRow(this, ButtonOK, ButtonCancel, {ButtonReplaceAll, ButtonReplace}));

    // Tab walks the dialog as it reads; the button box orders its own buttons.
    DialogLayout::tabOrder(
        {FindEdit, InsertMenu[0], ReplaceEdit, InsertMenu[1], caseCheck, RadioLimit, RadioAll});
}

void FindDialog::InsertMenu_Action(int index, const QString& item)
{
    QLineEdit* field = index == 0 ? FindEdit : ReplaceEdit;
    // Inserts at the cursor and replaces selected text, so in a freshly opened dialog it replaces
    // the whole field. The settings keep the two-character token; FindCommands::ConvertFind()
    // swaps in the real character only while a command runs.
    field->insert(item == QLatin1String("Tab") ? QStringLiteral("^t") : QStringLiteral("^p"));
}

void FindDialog::writeSettings(const QString& pressed)
{
    GlobalsModule::gFind = FindEdit->text();
    GlobalsModule::gReplace = ReplaceEdit->text();
    GlobalsModule::gFindLimit = RadioLimit->isChecked();
    GlobalsModule::gCaseSensitive = caseCheck->isChecked();
    GlobalsModule::gFindPressed = pressed;
    // Comes last, since it closes the dialog whose fields are read above.
    finish();
}

void FindDialog::finish()
{
    // Set before closing, so that a reject() raised on the way out does not run Cancel and
    // overwrite the button just recorded.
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
    // Matters only when all sections are searched: with the option key down the replacing goes
    // step by step through the pane, otherwise at once in the stored texts.
    GlobalsModule::gFindFast = !option;
    writeSettings(QStringLiteral("Replace All"));
}

void FindDialog::ButtonCancel_Action()
{
    // Matches no command in doFind(), and makes a later Find Again beep.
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
    // QDialog::closeEvent() calls reject() on a visible dialog; with this set, reject() skips
    // Cancel, so gFindPressed keeps its earlier value and showModal() answers false.
    m_written = true;
    QDialog::closeEvent(event);
}
