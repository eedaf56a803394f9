/*
 * Arranges a list, a button column and a framed help strip in a dialog, and sizes the list to its
 * names. build() belongs in the dialog's constructor, once the column holds all its buttons;
 * fitNames() comes later, when the rows and the list's font are set, since it measures both.
 */
#include "dialogs/ListDialogLayout.h"

#include "framework/DialogLayout.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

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

    // The stretch goes in last and pushes the buttons to the top, so anything added to the column
    // afterwards would land at the bottom.
    buttons->addStretch();
    auto* layout = new QGridLayout(dialog);
    layout->addWidget(list, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(nullGroup, 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(0, 1);
}

void fitNames(QTreeWidget* list)
{
    const int last = list->columnCount() - 1;
    const QFontMetrics metrics = list->fontMetrics();
    int widest = 0;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        widest = qMax(widest, metrics.horizontalAdvance(list->topLevelItem(row)->text(last)));
    // The columns before the names, the margins the style keeps round a
    // cell's text, the frame and the room for a vertical scroll bar.
    int needed = widest + 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) +
                 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    // QTreeView makes sizeHintForColumn() protected, while the base class has it public.
    const auto* view = static_cast<const QAbstractItemView*>(list);
    for (int column = 0; column < last; ++column)
        needed += qMax(list->header()->sectionSizeHint(column), view->sizeHintForColumn(column));
    const int room = list->screen()->availableGeometry().width() / 2;
    // The width never shrinks. With a minimum of 200 and room for 960, a need of 700 gives 700 and
    // a need of 1200 gives 960.
    list->setMinimumWidth(qMax(list->minimumWidth(), qMin(needed, room)));
}

// The row has no parent until the caller adds it to a layout, which then owns it.
QBoxLayout* pair(QWidget* left, QWidget* right)
{
    auto* row = new QHBoxLayout;
    row->addWidget(left);
    row->addWidget(right);
    return row;
}

} // namespace ListDialogLayout
