/*
 * Draws two vertical lines on a child widget laid over its parent: showLines stores their
 * positions and schedules a repaint, and paintEvent draws from them.
 */
#include "window/DragFeedback.h"

#include <QPainter>

DragFeedback::DragFeedback(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void DragFeedback::showLines(int left, int right, int top, int height)
{
    m_left = left;
    m_right = right;
    m_top = top;
    m_height = height;
    // Covering the parent's whole area lets the window's coordinates serve unchanged in
    // paintEvent.
    setGeometry(parentWidget()->rect());
    raise();
    show();
    update();
}

void DragFeedback::hideLines()
{
    hide();
}

void DragFeedback::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Dark));
    pen.setWidth(2);
    painter.setPen(pen);
    painter.drawLine(m_left, m_top, m_left, m_top + m_height - 2);
    painter.drawLine(m_right, m_top, m_right, m_top + m_height - 2);
}
