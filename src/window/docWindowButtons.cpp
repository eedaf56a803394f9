// The section buttons, the information line and the button bar's commands of the
// document window.
#include "window/docWindow.h"

#include "appvalues/GlobalsModulePictures.h"
#include "framework/Seams.h"
#include "stats/StatusLine.h"
#include "window/SectionButtons.h"
#include "window/SectionListBox.h"
#include "window/WindowLayout.h"
#include "window/sectionCanvasClass.h"

#include <QPainter>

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

void docWindow::showInfo(const QString& text)
{
    infoText = text;
    statusLine().drawInfo(text);
}

bool docWindow::_EditShowButtonbar_Action()
{
    gToolbar = !gToolbar;
    m_layout->updateToolbar();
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
