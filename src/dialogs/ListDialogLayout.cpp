#include "dialogs/ListDialogLayout.h"

#include "framework/DialogLayout.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace ListDialogLayout {

void build(QDialog* dialog, QWidget* list, QBoxLayout* buttons, QWidget* helpStrip)
{
    const int rowHeight = list->fontMetrics().lineSpacing();
    list->setMinimumSize(DialogLayout::charactersWide(list, 24), 8 * rowHeight);

    // The frame around the help strip has no caption of its own.
    auto* nullGroup = new QGroupBox(dialog);
    nullGroup->setObjectName(QStringLiteral("nullGroup"));
    helpStrip->setParent(nullGroup);
    auto* framed = new QVBoxLayout(nullGroup);
    framed->setContentsMargins(0, 0, 0, 0);
    framed->addWidget(helpStrip);

    buttons->addStretch();
    auto* layout = new QGridLayout(dialog);
    layout->addWidget(list, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(nullGroup, 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(0, 1);
}

QBoxLayout* pair(QWidget* left, QWidget* right)
{
    auto* row = new QHBoxLayout;
    row->addWidget(left);
    row->addWidget(right);
    return row;
}

} // namespace ListDialogLayout
