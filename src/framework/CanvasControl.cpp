/*
 * Forwards painting and pointer events to optional std::function handlers; an unset one is
 * skipped. A press starts tracking only when MouseDown answers true, and drags and the release are
 * forwarded only then.
 */
#include "framework/CanvasControl.h"

#include <QMouseEvent>
#include <QPainter>

CanvasControl::CanvasControl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void CanvasControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (Paint)
        Paint(painter);
}

void CanvasControl::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    m_tracking = MouseDown && MouseDown(p.x(), p.y());
    // An untaken press goes to QWidget, which ignores it so that the parent can receive it.
    if (!m_tracking)
        QWidget::mousePressEvent(event);
}

void CanvasControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_tracking && MouseDrag)
        MouseDrag(p.x(), p.y());
}

void CanvasControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tracking)
        return;
    // Cleared first, so nothing MouseUp sets off still counts as dragging.
    m_tracking = false;
    const QPoint p = event->position().toPoint();
    if (MouseUp)
        MouseUp(p.x(), p.y());
}

void CanvasControl::enterEvent(QEnterEvent*)
{
    if (MouseEnter)
        MouseEnter();
}

void CanvasControl::leaveEvent(QEvent*)
{
    if (MouseExit)
        MouseExit();
}
