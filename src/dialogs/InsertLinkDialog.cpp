/*
 * Asks for a section name and for one of two kinds of tag. ask() builds the dialog, fills the menu
 * and runs it through askModal(), which is pointed at the chosen member. The OK button follows the
 * menu's row count through the model's signals, so it needs no separate call after the menu is
 * filled.
 */
#include "dialogs/InsertLinkDialog.h"

#include "dialogs/DialogAnswer.h"
#include "dialogs/OKCancelButtons.h"
#include "framework/DialogLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

std::optional<InsertLinkDialog::Tag> InsertLinkDialog::ask(const QStringList& sections, bool insert)
{
    auto* dialog = new InsertLinkDialog();
    dialog->listPopup->addItems(sections);
    // On an empty menu this selects nothing, and OK stays disabled.
    dialog->listPopup->setCurrentIndex(0);
    (insert ? dialog->insertRadio : dialog->linkRadio)->setChecked(true);
    return askModal(dialog, &InsertLinkDialog::chosen);
}

InsertLinkDialog::InsertLinkDialog()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Insert Section or Link Tag"));
    QFont small = DialogLayout::smallFont();
    QFont bold = font();
    bold.setBold(true);
    QFont smallBold = small;
    smallBold.setBold(true);

    auto* group = new QGroupBox(QStringLiteral("Select a Section:"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    // Child widgets inherit the group's bold font, so each one below is given a font of its own.
    group->setFont(bold);

    listPopup = new QComboBox(group);
    listPopup->setObjectName(QStringLiteral("listPopup"));
    listPopup->setFont(DialogLayout::plain(font()));
    listPopup->setMinimumWidth(DialogLayout::charactersWide(listPopup, 24));
    // updateOK() uses PushButton1, which is made further down. That works because no row is added
    // until ask() fills the menu, after the constructor has finished.
    connect(listPopup->model(), &QAbstractItemModel::rowsInserted, this, [this] { updateOK(); });
    connect(listPopup->model(), &QAbstractItemModel::rowsRemoved, this, [this] { updateOK(); });

    OKCancelButtons::make(
        this, PushButton1, PushButton2, [this] { PushButton1_Action(); },
        [this] { PushButton2_Action(); });

    insertRadio = new QRadioButton(QStringLiteral("Insert tag"), group);
    insertRadio->setObjectName(QStringLiteral("insertRadio"));
    insertRadio->setFont(small);
    linkRadio = new QRadioButton(QStringLiteral("Link tag"), group);
    linkRadio->setObjectName(QStringLiteral("linkRadio"));
    linkRadio->setFont(small);

    auto* label = new QLabel(QStringLiteral("Insert:"), group);
    label->setObjectName(QStringLiteral("StaticText1"));
    label->setFont(smallBold);

    // The label stands left of the two radio buttons it names.
    auto* inGroup = new QGridLayout(group);
    inGroup->addWidget(listPopup, 0, 0, 1, 2);
    inGroup->addWidget(label, 1, 0, 2, 1);
    inGroup->addWidget(insertRadio, 1, 1);
    inGroup->addWidget(linkRadio, 2, 1);
    inGroup->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    // Holds the dialog at its layout's size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(group);
    layout->addWidget(DialogLayout::buttonRow(this, PushButton1, PushButton2));

    updateOK();
}

void InsertLinkDialog::updateOK()
{
    // With no section there is nothing to name in a tag.
    PushButton1->setEnabled(listPopup->count() > 0);
}

void InsertLinkDialog::PushButton1_Action()
{
    // The slot is public and can be called without the button, so the disabled state alone does
    // not rule out an empty menu.
    if (listPopup->count() == 0)
        return;
    // The first field is true for an insert tag and false for a link tag.
    answer(Tag{insertRadio->isChecked(), listPopup->currentText()});
}

void InsertLinkDialog::PushButton2_Action()
{
    reject();
}
