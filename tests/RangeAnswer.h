#pragma once

#include "dialogs/RangeDialog.h"

#include <QTreeWidget>

// Answers the section range dialog through the modal seam as a user would:
// ticks the rows of the TAB-joined names alone and presses OK, or presses
// Cancel. False for any other dialog.
inline bool answerRange(QDialog* dialog, const QString& names, bool cancel = false)
{
    auto* range = qobject_cast<RangeDialog*>(dialog);
    if (!range)
        return false;
    if (cancel) {
        range->cancelButton_Action();
        return true;
    }
    range->unCheckAll();
    const QStringList ticked = names.split(u'\t');
    for (int row = 0; row < range->ListBox1->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = range->ListBox1->topLevelItem(row);
        if (ticked.contains(item->text(1), Qt::CaseInsensitive))
            item->setText(0, RangeDialog::onMark());
    }
    range->OKButton_Action();
    return true;
}
