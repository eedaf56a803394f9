#include "dialogs/ListDialogLayout.h"

#include <QWidget>

void ListDialogLayout::capture(QWidget* dialog)
{
    m_design.clear();
    for (QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        m_design.insert(control, control->geometry());
}

void ListDialogLayout::apply(const QWidget* dialog, QWidget* list, QSize designed,
                             int stripTop) const
{
    const int dx = dialog->width() - designed.width();
    const int dy = dialog->height() - designed.height();
    for (auto it = m_design.cbegin(); it != m_design.cend(); ++it) {
        QRect place = it.value();
        if (it.key() == list)
            place.adjust(0, 0, dx, dy);
        else if (place.top() >= stripTop)
            place = QRect(place.left(), place.top() + dy, place.width() + dx, place.height());
        else
            place.translate(dx, 0);
        it.key()->setGeometry(place);
    }
}
