#pragma once

#include "framework/CanvasControl.h"

#include <QString>

#include <functional>

class DragFeedback;

// The bar between the section list and the pane. A drag shows where the list
// column would end and, released, tells the window the new width; a click
// asks the window to hide or show the list.
class SectionSplitBar : public CanvasControl
{
    Q_OBJECT

public:
    // The narrowest the list column may be dragged.
    static constexpr int kMinimumColumn = 122;
    static constexpr int kWidth = 12;

    SectionSplitBar(DragFeedback* feedback, QWidget* parent);

    std::function<bool()> listCollapsed;
    std::function<void(const QString&)> showInfo; // on the information line
    std::function<void()> toggleList;
    std::function<void(int column)> columnMoved;

    // Where the drag under way would put the list column.
    int column() const { return m_column; }

    void moveBar_Open();
    void moveBar_MouseEnter();
    void moveBar_MouseExit();
    bool moveBar_MouseDown(int x, int y);
    void moveBar_MouseDrag(int x, int y);
    void moveBar_MouseUp(int x, int y);
    void moveBar_Paint(QPainter& painter);

private:
    DragFeedback* m_feedback;
    int m_column = 0; // where the drag would put the column
    int m_oldX = 0;
    qint64 m_clickTime = 0;
};
