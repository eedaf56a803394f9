/*
 * Draws the credits line as a ticker. Event_Open puts the text at the right edge, and each animate
 * fixes the place to draw, schedules a repaint and moves x on for the next step.
 */
#include "app/ScrollingCanvasClass2.h"

#include "app/GlobalsModule.h"
#include "framework/AccessibleRole.h"

#include <QFontMetricsF>
#include <QPainter>

// A screen reader reads the credits whole rather than as they scroll by.
ScrollingCanvasClass2::ScrollingCanvasClass2(QWidget* parent) : QWidget(parent)
{
    AccessibleRole::set(this, QAccessible::StaticText);
}

void ScrollingCanvasClass2::Event_Open()
{
    setAccessibleName(GlobalsModule::creditString);
    x = width();
    m_started = false;
    update();
}

void ScrollingCanvasClass2::animate()
{
    // The repaint comes later, when x has already moved, so paintEvent uses this copy.
    m_drawnAt = x;
    m_started = true;
    update();
    x -= 2;
    const double textWidth = QFontMetricsF(font()).horizontalAdvance(GlobalsModule::creditString);
    // A text 100 wide is past the left edge once x reaches -100.
    if (textWidth + x <= 0)
        x = width();
}

void ScrollingCanvasClass2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_started)
        return;
    painter.setPen(Qt::white);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    painter.drawText(m_drawnAt, metrics.height() - 2, GlobalsModule::creditString);
}
