#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class SectionListBox;
class SectionPane;
class TextClass;
class docWindow;

// What the section list does with drags: a row dragged out as a section or
// moved within the list, and sections, text and files dropped on it; and the
// hint it shows while the pointer is over it.
class SectionListDrag : public QObject
{
    Q_OBJECT

public:
    // The window is named only as the application's drag record names the
    // source of a drag; the drag works on its pane and its list.
    SectionListDrag(docWindow* window, SectionPane& pane, SectionListBox& list);

    // A row drag out of this list is under way.
    bool dragging = false;
    // The row selected when the drag started; the selection returns to it.
    int theOriginalDragSection = 0;

    // What the drag asks of its window.
    // Selects a row (-1 = none) and always runs the section swap.
    std::function<void(int row)> selectRow;
    // Writes the pane into section n, if the pane shows it.
    std::function<void(int n)> storeIfShown;
    // Shows a hint on the information line.
    std::function<void(const QString&)> showInfo;
    // Asks for a new section's name; empty after Cancel.
    std::function<QString(const QString& baseName)> askSectionName;
    // The buttons that take a dragged row redraw.
    std::function<void()> dropTargetsChanged;

    bool topicsList_DragRow(QMimeData* data, int row);
    bool topicsList_DragReorderRows(int newPosition, int parentRow);
    void topicsList_DropObject(const QMimeData* data);
    void topicsList_MouseMove(int x, int y);
    void topicsList_MouseEnter();
    void topicsList_MouseExit();

    // Adds a section holding text after the selected one, named from name.
    void addDroppedSection(const QString& name, const QString& text);
    // Adds a section holding the selection of the recorded drag source.
    void addDroppedText();

    // A row of this list dragged onto a button becomes the selected row, as
    // the buttons act on the selected section.
    void selectDraggedRow();
    // The row was dropped elsewhere (a button, another window): the drag ends
    // with the selection as it is.
    void dropped();
    // The pane's text changed, as a link dropped there changes it: a row
    // drag under way ends with its row selected again.
    void paneTextChanged();

private:
    void endRowDrag();
    // Section n as this window's pane shows it, or null when there is none.
    const TextClass* liveSection(int n);

    docWindow* m_window;
    SectionPane& m_pane;
    SectionListBox& m_list;
};
