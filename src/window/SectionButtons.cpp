/*
 * Makes the canvases under the section list and handles their events, which arrive with the index
 * of the button. The index picks the picture, the tip and, on release, the callback to run. A
 * press sets the shared pressed flag, a drag keeps it in step with the pointer, and the release
 * acts only if it is still set. A drop on Duplicate or Delete selects the dragged row, then runs
 * the same callbacks. The callbacks are called without a test for being set, so the window must
 * fill them in before events arrive.
 */
#include "window/SectionButtons.h"

#include "appvalues/GlobalsModulePictures.h"
#include "framework/AccessibleRole.h"
#include "framework/Seams.h"
#include "window/SectionListBox.h"
#include "window/SectionListDrag.h"
#include "window/sectionCanvasClass.h"
#include "window/sectionDragFormats.h"

#include <QMimeData>
#include <QPainter>
#include <QPointer>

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

// Delete is the one button greyed for either of two reasons, so its tip needs rowSelected to tell
// them apart: with a row selected the cause must be that it is the only section. The other tips
// ignore rowSelected.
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

SectionButtons::SectionButtons(const SectionListBox& list, SectionListDrag& drag, QObject* owner)
    : QObject(owner), m_list(list), m_drag(drag)
{
    // A screen reader calls them as the menu does, and presses them as a
    // click does.
    const char* const names[] = {"Add Section",    "Rename Section",     "Duplicate Section",
                                 "Merge Sections", "Rearrange Sections", "Remove Section"};
    for (int index = 0; index < 6; ++index) {
        auto* button = new sectionCanvasClass(index, this, list.parentWidget());
        button->setObjectName(QStringLiteral("sectionCanvas"));
        button->setFixedSize(21, 22); // the size of the buttons' pictures
        AccessibleRole::set(button, QAccessible::PushButton);
        button->setAccessibleName(QString::fromLatin1(names[index]));
        // Starts as the tip of an enabled button; setDisabled rewrites it along with the state.
        button->setAccessibleDescription(buttonTip(index, false, true));
        m_buttons.append(button);
    }
}

// An index outside the list gives a null button and is ignored. Without force an unchanged state
// returns early, which spares the repaint and leaves the description alone.
void SectionButtons::setDisabled(int index, bool disable, bool force)
{
    sectionCanvasClass* button = m_buttons.value(index);
    if (!button || (!force && button->disabled == disable))
        return;
    button->disabled = disable;
    button->setAccessibleDescription(buttonTip(index, disable, m_list.ListIndex() != -1));
    button->update();
}

// Also ends any press or row drag under way. With one section, selected, none is false and single
// is true: Rename and Duplicate stay enabled, while Merge, Rearrange and Delete are greyed. With
// an empty list only Add is left.
void SectionButtons::updateSectionIcons(bool force)
{
    pressed = false;
    m_drag.dragging = false;
    const bool none = m_list.ListIndex() == -1;
    const bool single = m_list.ListCount() < 2;
    if (force)
        setDisabled(0, false, true);
    setDisabled(1, none, force);
    setDisabled(2, none, force);
    setDisabled(3, single, force);
    setDisabled(4, single, force);
    setDisabled(5, none || single, force);
}

void SectionButtons::repaintDropTargets()
{
    for (int index : {2, 5})
        if (sectionCanvasClass* button = m_buttons.value(index))
            button->update();
}

void SectionButtons::sectionCanvas_Open(int index)
{
    // Only these two take drops. The first full refresh waits for index 5, the last button.
    if (index == 2 || index == 5)
        m_buttons[index]->setAcceptDrops(true);
    if (index == 5)
        updateSectionIcons(true);
}

bool SectionButtons::sectionCanvas_MouseDown(int index, int, int)
{
    sectionCanvasClass* button = m_buttons.value(index);
    if (!button || button->disabled)
        return false;
    pressed = true;
    button->update();
    return true;
}

void SectionButtons::sectionCanvas_MouseDrag(int index, int x, int y)
{
    sectionCanvasClass* button = m_buttons.value(index);
    if (!button)
        return;
    // Sliding off the button releases it and sliding back presses it again, so letting go outside
    // cancels. Both edges count as inside: for a width of 21, x may be 0 to 21.
    pressed = x >= 0 && x <= button->width() && y >= 0 && y <= button->height();
    button->update();
}

void SectionButtons::sectionCanvas_MouseUp(int index, int, int)
{
    // A command may destroy the button while it runs; the QPointer then turns null and the repaint
    // below is skipped.
    QPointer<sectionCanvasClass> button = m_buttons.value(index);
    if (pressed) {
        switch (index) {
        case 0:
            addSection();
            break;
        case 1:
            renameSection();
            break;
        case 2:
            duplicateSection();
            break;
        case 3:
            mergeSections();
            break;
        case 4:
            rearrangeSections();
            break;
        case 5:
            // The option key is read at the release, not at the press, and skips the confirmation.
            deleteSection(Seams::optionKey());
            break;
        default:
            break;
        }
        pressed = false;
    }
    if (button)
        button->update();
}

void SectionButtons::sectionCanvas_MouseEnter(int index)
{
    sectionCanvasClass* button = m_buttons.value(index);
    if (button)
        showInfo(buttonTip(index, button->disabled, m_list.ListIndex() != -1));
}

void SectionButtons::sectionCanvas_MouseExit(int)
{
    showInfo(QString());
}

void SectionButtons::sectionCanvas_Paint(int index, QPainter& painter)
{
    sectionCanvasClass* button = m_buttons.value(index);
    if (!button)
        return;
    button->previouslyDisabled = button->disabled;
    // A disabled button shares the pushed picture with a pressed one.
    const bool plain = !pressed && !button->disabled;
    const QImage& picture =
        plain ? plainPicture(index) : GlobalsModule::iSectionIconPushed.value(index);
    painter.drawImage(0, 0, picture);
    if (m_drag.dragging && !button->disabled && (index == 2 || index == 5)) {
        QPen pen(button->palette().color(QPalette::Highlight));
        pen.setWidth(2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on the rectangle's edge, so the inset of 1 keeps the
        // outline whole: at 21 by 22 the vertical lines fall on pixels 0 to 1 and 19 to 20.
        painter.drawRect(QRect(1, 1, button->width() - 2, button->height() - 2));
    }
}

void SectionButtons::sectionCanvas_DropObject(int index, const QMimeData* data)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    // Settled before the selection moves, as selecting the dragged row may change which buttons
    // are disabled.
    const bool ok = data->hasFormat(sectionDragFormats::dragSection) && !m_buttons[index]->disabled;
    // Must come before the command, which acts on the selected row, and before dropped(), which
    // clears the dragging flag that selectDraggedRow tests.
    if (ok && (index == 2 || index == 5))
        m_drag.selectDraggedRow();
    if (index == 2 && ok)
        duplicateSection();
    if (index == 5 && ok)
        deleteSection(Seams::optionKey());
    m_drag.dropped();
    pressed = false;
    m_buttons[index]->update();
}
