#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QMimeData;
class QPainter;
class QString;
class SectionListBox;
class SectionListDrag;
class sectionCanvasClass;

// The six buttons under the section list, in their order: Add, Rename,
// Duplicate, Merge, Rearrange, Delete. They act on the list's selected row;
// Duplicate and Delete also take a row dragged out of the list.
class SectionButtons : public QObject
{
    Q_OBJECT

public:
    // The buttons are made in the list's column; the row belongs to owner,
    // which outlives the column, so no button outlives its row.
    SectionButtons(const SectionListBox& list, SectionListDrag& drag, QObject* owner);

    const QList<sectionCanvasClass*>& buttons() const { return m_buttons; }

    // A button is held down with the pointer inside it: one flag for all six.
    bool pressed = false;

    // What the buttons ask of their window.
    std::function<void(const QString&)> showInfo; // on the information line
    std::function<void()> addSection;
    std::function<void()> renameSection;
    std::function<void()> duplicateSection;
    std::function<void()> mergeSections;
    std::function<void()> rearrangeSections;
    std::function<void(bool skipConfirmation)> deleteSection;

    // Greys out the buttons with nothing to act on for the list's selection;
    // `force` redraws them all, changed or not.
    void updateSectionIcons(bool force);
    // Duplicate and Delete take a dragged row: they redraw their drop outline.
    void repaintDropTargets();

    void sectionCanvas_Open(int index);
    bool sectionCanvas_MouseDown(int index, int x, int y);
    void sectionCanvas_MouseDrag(int index, int x, int y);
    void sectionCanvas_MouseUp(int index, int x, int y);
    void sectionCanvas_MouseEnter(int index);
    void sectionCanvas_MouseExit(int index);
    void sectionCanvas_Paint(int index, QPainter& painter);
    void sectionCanvas_DropObject(int index, const QMimeData* data);

private:
    void setDisabled(int index, bool disable, bool force);

    const SectionListBox& m_list;
    SectionListDrag& m_drag;
    QList<sectionCanvasClass*> m_buttons; // indexes 0..5
};
