#include "window/WindowLayout.h"

#include "appvalues/Resources.h"
#include "framework/CanvasControl.h"
#include "framework/EditField.h"
#include "framework/WindowPlacement.h"
#include "settings/GlobalsModuleSettings.h"
#include "stats/InfoLine.h"
#include "window/SectionListBox.h"
#include "window/SectionSplitBar.h"
#include "window/sectionCanvasClass.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kStagger = 22;
constexpr int kMinimumColumn = SectionSplitBar::kMinimumColumn;
constexpr int kSmallestPane = 100;
// The splitter's geometry: the list column starts at the window's left edge;
// the splitter stands a little after it and the pane a little after the
// splitter, with a margin at the right.
constexpr int kListToSplitter = 2;
constexpr int kSplitterToPane = 15;
constexpr int kPaneRightMargin = 5;
constexpr int kButtonsInset = 4;

} // namespace

WindowLayout::WindowLayout(QWidget* content, bool& listCollapsed, int& oldColumn)
    : QObject(content), m_content(content), m_listColumn(new QWidget(content)),
      listCollapsed(listCollapsed), oldColumn(oldColumn)
{
    m_content->installEventFilter(this);
}

// The section list with its buttons under it, the splitter and the pane take
// the window above the rule; the information line, the date and the clock
// stand below it. The list column's width is the splitter's place.
void WindowLayout::layOut(const Controls& controls)
{
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(kButtonsInset, 0, 0, 0);
    buttons->setSpacing(1);
    for (sectionCanvasClass* button : controls.buttons)
        buttons->addWidget(button);
    buttons->addStretch();
    auto* column = new QVBoxLayout(m_listColumn);
    column->setContentsMargins(0, 0, 0, 1);
    column->setSpacing(column->spacing() / 2);
    column->addWidget(controls.list, 1);
    column->addLayout(buttons);

    m_workLayout = new QHBoxLayout;
    m_workLayout->setSpacing(0);
    m_workLayout->addWidget(m_listColumn);
    m_workLayout->addSpacing(kListToSplitter);
    m_workLayout->addWidget(controls.bar);
    m_workLayout->addSpacing(kSplitterToPane - SectionSplitBar::kWidth);
    m_workLayout->addWidget(controls.pane, 1);
    placeListColumn();

    const int lineHeight = QFontMetrics(InfoLine::statusFont()).height() + 2;
    auto* status = new QHBoxLayout;
    status->setContentsMargins(3, 0, 3, 0);
    // Its own spacing: the column it stands in has none, and the date would
    // run into the clock.
    status->setSpacing(2 * QFontMetrics(InfoLine::statusFont()).averageCharWidth());
    for (CanvasControl* area : {controls.info, controls.date, controls.time})
        area->setFixedHeight(lineHeight);
    status->addWidget(controls.info, 1);
    status->addWidget(controls.date);
    status->addWidget(controls.time);

    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(m_workLayout, 1);
    layout->addWidget(controls.rule);
    layout->addLayout(status);
}

void WindowLayout::resizeContent(QSize size)
{
    m_contentSize = size;
    m_content->resize(m_contentSize);
}

// A collapsed column leaves its width to the pane; the splitter stays.
void WindowLayout::placeListColumn()
{
    m_listColumn->setVisible(!listCollapsed);
    m_workLayout->setContentsMargins(0, m_toolbarTop, kPaneRightMargin, 0);
    // Laid out at once, shown or not, so the splitter stands where it was put.
    for (QWidget* area : {m_content, m_listColumn})
        if (QLayout* layout = area->layout()) {
            layout->invalidate();
            layout->activate();
        }
}

void WindowLayout::adjustColumns(int column)
{
    if (listCollapsed) {
        reseatPane();
        m_content->update();
        return;
    }
    // A column read from a file is kept within what the window can show.
    const int width = m_content->width();
    const int c = std::max(std::min(column, width - kSmallestPane - 20), kMinimumColumn);
    m_listColumn->setFixedWidth(c - kListToSplitter);
    placeListColumn();
    oldColumn = c;
    reseatPane();
    m_content->update();
}

void WindowLayout::changeCollapsedState()
{
    if (GlobalsModule::gClickSound)
        Click();
    placeListColumn();
    reseatPane();
}

void WindowLayout::updateToolbar()
{
    updateToolbar(0);
}

// List, splitter and pane reach from the top down to the rule.
void WindowLayout::updateToolbar(int top)
{
    m_toolbarTop = top;
    placeListColumn();
}

// A new window opens down and to the right of the front document window, so
// that neither hides the other; one that would leave the screen starts again
// at its top left corner. The first one stands in the middle of the screen the
// user works on.
void WindowLayout::placeStaggered(QWidget& window, const QWidget* front)
{
    if (!front || front == &window) {
        WindowPlacement::centreOn(&window, nullptr);
        return;
    }
    // Client areas, not frames: the frame of a window not yet shown is unknown.
    QRect placed(front->geometry().topLeft() + QPoint(kStagger, kStagger), window.size());
    if (const QScreen* screen = front->screen()) {
        const QRect available = screen->availableGeometry();
        const QRect inner = front->geometry();
        const QRect outer = front->frameGeometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                             outer.right() - inner.right(), outer.bottom() - inner.bottom());
        if (!available.contains(placed + frame))
            placed.moveTopLeft(available.topLeft() + QPoint(frame.left(), frame.top()));
    }
    window.setGeometry(placed);
}

bool WindowLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Resize) {
        const QSize newSize = m_content->size();
        if (newSize != m_contentSize && m_contentSize.isValid()) {
            m_contentSize = newSize;
            resized();
        }
    }
    return QObject::eventFilter(watched, event);
}
