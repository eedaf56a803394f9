// The splitter and layout of the document window.
#include "window/docWindow.h"

#include "appvalues/Resources.h"
#include "framework/CanvasControl.h"
#include "framework/EditField.h"
#include "settings/GlobalsModuleSettings.h"
#include "stats/InfoLine.h"
#include "stats/StatusLine.h"
#include "window/SectionListBox.h"
#include "window/SectionSplitBar.h"
#include "window/sectionCanvasClass.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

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

// ---- splitter and layout ---------------------------------------------------------

// The section list with its buttons under it, the splitter and the pane take
// the window above the rule; the information line, the date and the clock
// stand below it. The list column's width is the splitter's place.
void docWindow::layOut()
{
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(kButtonsInset, 0, 0, 0);
    buttons->setSpacing(1);
    for (sectionCanvasClass* button : sectionCanvas)
        buttons->addWidget(button);
    buttons->addStretch();
    auto* column = new QVBoxLayout(m_listColumn);
    column->setContentsMargins(0, 0, 0, 1);
    column->setSpacing(column->spacing() / 2);
    column->addWidget(topicsList, 1);
    column->addLayout(buttons);

    m_workLayout = new QHBoxLayout;
    m_workLayout->setSpacing(0);
    m_workLayout->addWidget(m_listColumn);
    m_workLayout->addSpacing(kListToSplitter);
    m_workLayout->addWidget(moveBar);
    m_workLayout->addSpacing(kSplitterToPane - SectionSplitBar::kWidth);
    m_workLayout->addWidget(wpText, 1);
    placeListColumn();

    const int lineHeight = QFontMetrics(InfoLine::statusFont()).height() + 2;
    auto* status = new QHBoxLayout;
    status->setContentsMargins(3, 0, 3, 0);
    for (CanvasControl* area : {infoDisplay, dateDisplay, timeDisplay})
        area->setFixedHeight(lineHeight);
    status->addWidget(infoDisplay, 1);
    status->addWidget(dateDisplay);
    status->addWidget(timeDisplay);

    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(m_workLayout, 1);
    layout->addWidget(Separator1);
    layout->addLayout(status);
}

// A collapsed column leaves its width to the pane; the splitter stays.
void docWindow::placeListColumn()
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

// Moving the caret away and back makes the pane scroll to it in its new
// geometry; the selection is put back whole.
void docWindow::reseatPane()
{
    const int start = wpText->SelStart();
    const int length = wpText->SelLength();
    wpText->setSelStart(0);
    wpText->setSelStart(start);
    wpText->setSelLength(length);
}

void docWindow::adjustColumns(int column)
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

void docWindow::changeCollapsedState()
{
    if (GlobalsModule::gClickSound)
        Click();
    placeListColumn();
    reseatPane();
}

void docWindow::updateToolbar()
{
    updateToolbar(0);
}

// List, splitter and pane reach from the top down to the rule.
void docWindow::updateToolbar(int top)
{
    m_toolbarTop = top;
    placeListColumn();
}

void docWindow::showInfo(const QString& text)
{
    infoText = text;
    statusLine().drawInfo(text);
}

bool docWindow::_EditShowButtonbar_Action()
{
    gToolbar = !gToolbar;
    updateToolbar();
    return false;
}

bool docWindow::_ToolbarIconText_Action()
{
    return false;
}

bool docWindow::_ToolbarIconOnly_Action()
{
    return false;
}

bool docWindow::_ToolbarTextOnly_Action()
{
    return false;
}
