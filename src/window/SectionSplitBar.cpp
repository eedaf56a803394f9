/*
 * Tells a click on the divider from a drag by how long the button is held, and reports either one
 * through callbacks. A press notes the time and the bar's place, a move shows lines where the
 * column would end, and the release hides them before it toggles the list or hands over the
 * column. The bar does not move itself.
 */
#include "window/SectionSplitBar.h"

#include "appvalues/GlobalsModulePictures.h"
#include "appvalues/Resources.h"
#include "framework/AccessibleRole.h"
#include "framework/Seams.h"
#include "window/DragFeedback.h"

#include <QPainter>

#include <algorithm>

SectionSplitBar::SectionSplitBar(DragFeedback* feedback, QWidget* parent)
    : CanvasControl(parent), m_feedback(feedback)
{
    setObjectName(QStringLiteral("moveBar"));
    AccessibleRole::set(this, QAccessible::Splitter);
    setAccessibleName(QStringLiteral("Section List Divider"));
    setFixedWidth(kWidth);
    // The handlers call listCollapsed, showInfo, toggleList and columnMoved untested, so these
    // must be set before the first mouse event; an empty std::function throws.
    Paint = [this](QPainter& p) { moveBar_Paint(p); };
    MouseDown = [this](int x, int y) { return moveBar_MouseDown(x, y); };
    MouseDrag = [this](int x, int y) { moveBar_MouseDrag(x, y); };
    MouseUp = [this](int x, int y) { moveBar_MouseUp(x, y); };
    MouseEnter = [this] { moveBar_MouseEnter(); };
    MouseExit = [this] { moveBar_MouseExit(); };
}

void SectionSplitBar::moveBar_Open()
{
    m_column = x();
    m_oldX = x();
}

void SectionSplitBar::moveBar_MouseEnter()
{
    if (listCollapsed()) {
        setCursor(fingerCursor());
        showInfo(QStringLiteral("Click to show the Section List."));
    } else {
        setCursor(moveColumnCursor());
        showInfo(QStringLiteral(
            "Drag to change width of section list. Click to hide the Section List."));
    }
}

void SectionSplitBar::moveBar_MouseExit()
{
    setCursor(Qt::ArrowCursor);
    showInfo(QString());
}

bool SectionSplitBar::moveBar_MouseDown(int, int)
{
    m_clickTime = Seams::ticks();
    // A long press without a move then reports the bar's present place.
    m_column = x();
    return true;
}

// The column may take at most half the window.
void SectionSplitBar::moveBar_MouseDrag(int dx, int)
{
    if (listCollapsed() || x() + dx == m_oldX)
        return;
    // dx counts from the bar's left edge, so x() is added. In a window 600 wide, a sum of 50
    // becomes 122 and one of 400 becomes 300.
    int r = std::max(x() + dx, kMinimumColumn);
    const double half = parentWidget()->width() / 2.0;
    if (half < r)
        r = static_cast<int>(half);
    m_feedback->showLines(r - 6, r + 10, y(), height());
    m_column = r;
    m_oldX = r;
}

void SectionSplitBar::moveBar_MouseUp(int x, int y)
{
    const qint64 elapsed = Seams::ticks() - m_clickTime;
    m_feedback->hideLines();
    // Time alone decides: a release within 10 ticks is a click even if the pointer moved, and the
    // column reached is dropped.
    if (elapsed < 10) {
        toggleList();
        // The pointer stays on the bar: its hint and cursor now offer the
        // opposite click.
        if (rect().contains(x, y))
            moveBar_MouseEnter();
    } else if (!listCollapsed()) {
        columnMoved(m_column);
    }
}

void SectionSplitBar::moveBar_Paint(QPainter& painter)
{
    const QImage& grip = GlobalsModule::iDragButton;
    painter.drawImage(-2, (height() - grip.height()) / 2, grip);
}
