#include "dialogs/InsertLinkDialog.h"

#include "app/GlobalsModule.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

InsertLinkDialog* InsertLinkDialog::instance()
{
    static QPointer<InsertLinkDialog> open;
    if (!open)
        open = new InsertLinkDialog();
    return open;
}

InsertLinkDialog::InsertLinkDialog()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Insert Section or Link Tag"));
    setFixedSize(215, 186);
    QFont small = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    QFont bold = font();
    bold.setBold(true);
    QFont smallBold = small;
    smallBold.setBold(true);

    auto* group = new QGroupBox(QStringLiteral("Select a Section:"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(13, 16, 188, 115);
    group->setFont(bold);

    listPopup = new QComboBox(this);
    listPopup->setObjectName(QStringLiteral("listPopup"));
    listPopup->setGeometry(28, 44, 150, 22);
    listPopup->setFont(font());
    connect(listPopup->model(), &QAbstractItemModel::rowsInserted, this, [this] { updateOK(); });
    connect(listPopup->model(), &QAbstractItemModel::rowsRemoved, this, [this] { updateOK(); });

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(129, 146, 72, 20);
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });

    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(16, 146, 72, 20);
    PushButton2->setAutoDefault(false);
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });

    insertRadio = new QRadioButton(QStringLiteral("Insert tag"), this);
    insertRadio->setObjectName(QStringLiteral("insertRadio"));
    insertRadio->setGeometry(98, 75, 80, 20);
    insertRadio->setFont(small);
    linkRadio = new QRadioButton(QStringLiteral("Link tag"), this);
    linkRadio->setObjectName(QStringLiteral("linkRadio"));
    linkRadio->setGeometry(98, 101, 80, 20);
    linkRadio->setFont(small);

    auto* label = new QLabel(QStringLiteral("Insert:"), this);
    label->setObjectName(QStringLiteral("StaticText1"));
    label->setGeometry(28, 89, 60, 13);
    label->setFont(smallBold);

    group->lower();
    updateOK();
}

void InsertLinkDialog::updateOK()
{
    // With no section there is nothing to name in a tag.
    PushButton1->setEnabled(listPopup->count() > 0);
}

void InsertLinkDialog::PushButton1_Action()
{
    if (listPopup->count() == 0)
        return;
    GlobalsModule::gDialogString =
        (insertRadio->isChecked() ? QStringLiteral("T") : QStringLiteral("F")) + u'\t' +
        listPopup->currentText();
    done(QDialog::Accepted);
}

void InsertLinkDialog::PushButton2_Action()
{
    GlobalsModule::gDialogString.clear();
    done(QDialog::Rejected);
}

void InsertLinkDialog::reject()
{
    PushButton2_Action();
}
