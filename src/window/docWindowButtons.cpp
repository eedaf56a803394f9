// The section buttons and the splitter of the document window.
#include "window/docWindow.h"

#include "appvalues/GlobalsModulePictures.h"
#include "appvalues/Resources.h"
#include "framework/CanvasControl.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "settings/GlobalsModuleSettings.h"
#include "stats/InfoLine.h"
#include "stats/StatusLine.h"
#include "window/PaneSwap.h"
#include "window/SectionButtons.h"
#include "window/SectionListBox.h"
#include "window/SectionSplitBar.h"
#include "window/sectionCanvasClass.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QImage& plainPicture(int index)
{
    switch (index) {
    case 0:
        return GlobalsModule::iSectionNew;
    case 1:
        return GlobalsModule::iSectionName;
    case 2:
        return GlobalsModule::iSectionDup;
    case 3:
        return GlobalsModule::iSectionMerge;
    case 4:
        return GlobalsModule::iSectionMove;
    default:
        return GlobalsModule::iSectionTrash;
    }
}

QString buttonTip(int index, bool disabled, bool rowSelected)
{
    const QString noSelection =
        QStringLiteral(" Disabled because no Section is currently selected.");
    const QString oneSection =
        QStringLiteral(" Disabled because there's only one Section in your document.");
    switch (index) {
    case 0:
        return QStringLiteral("Add a new Section.");
    case 1:
        return QStringLiteral("Rename current Section.") + (disabled ? noSelection : QString());
    case 2:
        return QStringLiteral("Duplicate current Section.") + (disabled ? noSelection : QString());
    case 3:
        return QStringLiteral("Merge multiple Sections into one.") +
               (disabled ? oneSection : QString());
    case 4:
        return QStringLiteral("Rearrange Section order.") + (disabled ? oneSection : QString());
    default:
        if (!disabled)
            return QStringLiteral("Deletes the selected Section. Alt-click to delete without "
                                  "confirmation dialog.");
        return QStringLiteral("Deletes the selected Section.") +
               (rowSelected ? oneSection : noSelection);
    }
}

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

// ---- section buttons ----------------------------------------------------------

void docWindow::sectionCanvas_Open(int index)
{
    if (index == 2 || index == 5)
        sectionCanvas[index]->setAcceptDrops(true);
    if (index == 5)
        updateSectionIcons(true);
}

void docWindow::updateSectionIcons(bool force)
{
    pressed = false;
    dragging = false;
    SectionButtons::enableFor(sectionCanvas, topicsList->ListIndex(), topicsList->ListCount(),
                              force);
}

bool docWindow::sectionCanvas_MouseDown(int index, int, int)
{
    sectionCanvasClass* button = sectionCanvas.value(index);
    if (!button || button->disabled)
        return false;
    pressed = true;
    button->update();
    return true;
}

void docWindow::sectionCanvas_MouseDrag(int index, int x, int y)
{
    sectionCanvasClass* button = sectionCanvas.value(index);
    if (!button)
        return;
    pressed = x >= 0 && x <= button->width() && y >= 0 && y <= button->height();
    button->update();
}

void docWindow::sectionCanvas_MouseUp(int index, int, int)
{
    QPointer<sectionCanvasClass> button = sectionCanvas.value(index);
    if (pressed) {
        switch (index) {
        case 0:
            menuAddSection();
            break;
        case 1:
            doRenameSection();
            break;
        case 2:
            menuDuplicateSection();
            break;
        case 3:
            menuMergeSections();
            break;
        case 4:
            menuRearrangeSections();
            break;
        case 5:
            menuDeleteSection(Seams::optionKey());
            break;
        default:
            break;
        }
        pressed = false;
    }
    if (button)
        button->update();
}

void docWindow::sectionCanvas_MouseEnter(int index)
{
    sectionCanvasClass* button = sectionCanvas.value(index);
    if (button)
        showInfo(buttonTip(index, button->disabled, topicsList->ListIndex() != -1));
}

void docWindow::sectionCanvas_MouseExit(int)
{
    showInfo(QString());
}

void docWindow::sectionCanvas_Paint(int index, QPainter& painter)
{
    sectionCanvasClass* button = sectionCanvas.value(index);
    if (!button)
        return;
    button->previouslyDisabled = button->disabled;
    const bool plain = !pressed && !button->disabled;
    const QImage& picture =
        plain ? plainPicture(index) : GlobalsModule::iSectionIconPushed.value(index);
    painter.drawImage(0, 0, picture);
    if (dragging && !button->disabled && (index == 2 || index == 5)) {
        QPen pen(QColor(0, 0, 255));
        pen.setWidth(2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(1, 1, button->width() - 2, button->height() - 2));
    }
}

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

void docWindow::adjustColumns(int column)
{
    if (listCollapsed) {
        m_paneSwap->reseatPane();
        m_content->update();
        return;
    }
    // A column read from a file is kept within what the window can show.
    const int width = m_content->width();
    const int c = std::max(std::min(column, width - kSmallestPane - 20), kMinimumColumn);
    m_listColumn->setFixedWidth(c - kListToSplitter);
    placeListColumn();
    oldColumn = c;
    m_paneSwap->reseatPane();
    m_content->update();
}

void docWindow::changeCollapsedState()
{
    if (GlobalsModule::gClickSound)
        Click();
    placeListColumn();
    m_paneSwap->reseatPane();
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
