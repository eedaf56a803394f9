#include "framework/PaneScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

PaneScrollBar::PaneScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

PaneScrollBar::Look PaneScrollBar::look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        value() == minimum(), value() == maximum()};
}

void PaneScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    m_painted = look();
    m_hasPainted = true;
}

void PaneScrollBar::sliderChange(SliderChange change)
{
    // A new range, step or value that leaves the slider and the ends as
    // painted changes nothing on screen.
    if (m_hasPainted && look() == m_painted)
        return;
    QScrollBar::sliderChange(change);
}
