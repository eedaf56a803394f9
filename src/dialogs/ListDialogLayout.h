#pragma once

#include <QHash>
#include <QRect>
#include <QSize>

class QWidget;

// Resizing of the section-list dialogs: the list grows with the window, the
// buttons keep to its right edge and the help strip to its bottom.
class ListDialogLayout
{
public:
    // Remembers every direct child's place at the designed size.
    void capture(QWidget* dialog);
    // Places the children for the dialog's current size; controls whose top
    // lies at stripTop or below belong to the bottom strip.
    void apply(const QWidget* dialog, QWidget* list, QSize designed, int stripTop) const;

private:
    QHash<QWidget*, QRect> m_design;
};
