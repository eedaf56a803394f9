/*
 * Passes the paint, mouse, hover and drop events of one section button to the row that owns the
 * behaviour, with the button's index so that shared handlers can tell the buttons apart. The row's
 * answer to a press decides whether the drags and the release that follow are passed on. The row
 * is held by plain pointer and must outlive the events.
 */
#include "window/sectionCanvasClass.h"

#include "window/SectionButtons.h"
#include "window/sectionDragFormats.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

sectionCanvasClass::sectionCanvasClass(int index, SectionButtons* row, QWidget* parent)
    : canvasIconClass(parent), m_index(index), m_row(row)
{
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void sectionCanvasClass::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_row->sectionCanvas_Paint(m_index, painter);
}

void sectionCanvasClass::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    m_tracking = m_row->sectionCanvas_MouseDown(m_index, p.x(), p.y());
}

void sectionCanvasClass::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_tracking || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint p = event->position().toPoint();
    m_row->sectionCanvas_MouseDrag(m_index, p.x(), p.y());
}

void sectionCanvasClass::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tracking)
        return;
    // Cleared before the row is called, so that its handler finds the tracking already ended.
    m_tracking = false;
    const QPoint p = event->position().toPoint();
    m_row->sectionCanvas_MouseUp(m_index, p.x(), p.y());
}

void sectionCanvasClass::enterEvent(QEnterEvent*)
{
    m_row->sectionCanvas_MouseEnter(m_index);
}

void sectionCanvasClass::leaveEvent(QEvent*)
{
    m_row->sectionCanvas_MouseExit(m_index);
}

void sectionCanvasClass::dragEnterEvent(QDragEnterEvent* event)
{
    // Other data is not accepted on entry, so Qt delivers no drop for it and dropEvent need not
    // test the format again.
    if (event->mimeData()->hasFormat(sectionDragFormats::dragSection))
        event->acceptProposedAction();
}

void sectionCanvasClass::dropEvent(QDropEvent* event)
{
    m_row->sectionCanvas_DropObject(m_index, event->mimeData());
    event->acceptProposedAction();
}
