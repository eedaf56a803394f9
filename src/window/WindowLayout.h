#pragma once

#include <QList>
#include <QObject>
#include <QSize>

#include <functional>

class CanvasControl;
class EditField;
class QFrame;
class QHBoxLayout;
class SectionListBox;
class SectionSplitBar;
class sectionCanvasClass;

// Places the document window's controls in its content area: the section
// list over its buttons, the split bar and the pane above the rule, the
// information line, the date and the clock below it. The list column's width
// is the split bar's place; a collapsed list leaves its width to the pane.
class WindowLayout : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        SectionListBox* list = nullptr;
        QList<sectionCanvasClass*> buttons;
        SectionSplitBar* bar = nullptr;
        EditField* pane = nullptr;
        QFrame* rule = nullptr;
        CanvasControl* info = nullptr;
        CanvasControl* date = nullptr;
        CanvasControl* time = nullptr;
    };

    // listCollapsed and oldColumn are the window's: whether the list is hidden
    // and where the split bar stands.
    WindowLayout(QWidget* content, bool& listCollapsed, int& oldColumn);

    // Scrolls the pane to its caret after its geometry changed.
    std::function<void()> reseatPane;
    // The content area changed its size since resizeContent.
    std::function<void()> resized;

    // The parent of the section list and its buttons.
    QWidget* listColumn() const { return m_listColumn; }
    void layOut(const Controls& controls);
    // Gives the content area its size; later changes are reported as resized.
    void resizeContent(QSize size);
    void adjustColumns(int column);
    void changeCollapsedState();
    void updateToolbar();
    void updateToolbar(int top);

    // Puts a window down and to the right of the front one, or in the middle
    // of its screen when it is the first.
    static void placeStaggered(QWidget& window, const QWidget* front);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeListColumn();

    QWidget* m_content;
    QWidget* m_listColumn; // the section list over its buttons
    QHBoxLayout* m_workLayout = nullptr;
    int m_toolbarTop = 0;
    QSize m_contentSize;
    bool& listCollapsed;
    int& oldColumn;
};
