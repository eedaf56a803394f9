/*
 * Draws a grip and passes mouse drags and the release on through two callbacks. The bar does not
 * move itself: its owner does that in answer to a drag, and a callback left unset is skipped.
 */
#include "helpSplitBar.h"

#include "framework/AccessibleRole.h"

#include <QMouseEvent>
#include <QPainter>

helpSplitBar::helpSplitBar(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    AccessibleRole::set(this, QAccessible::Splitter);
    setAccessibleName(QStringLiteral("Topics Divider"));
    setAutoFillBackground(true);
}

void helpSplitBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int y0 = height() / 2 - 10;
    // Light lines at x 2, 4 and 6, each with a dark one to its right, make the ridges.
    for (int i = 1; i <= 3; ++i) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(2 * i, y0, 2 * i, y0 + 20);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(2 * i + 1, y0, 2 * i + 1, y0 + 20);
    }
}

void helpSplitBar::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void helpSplitBar::mouseMoveEvent(QMouseEvent* event)
{
    // The pointer is given relative to the bar, so the bar's place is added: 154 + 20 reports 174.
    if ((event->buttons() & Qt::LeftButton) && moveBar_MouseDrag)
        moveBar_MouseDrag(x() + int(event->position().x()));
}

void helpSplitBar::mouseReleaseEvent(QMouseEvent*)
{
    if (moveBar_MouseUp)
        moveBar_MouseUp();
}

void helpSplitBar::enterEvent(QEnterEvent*)
{
    setCursor(Qt::SplitHCursor);
}

void helpSplitBar::leaveEvent(QEvent*)
{
    setCursor(Qt::ArrowCursor);
}
