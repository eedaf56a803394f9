#pragma once

#include "window/canvasIconClass.h"

class SectionButtons;

// One of the six section buttons under the section list; its index tells the
// row's shared handlers which command it stands for.
class sectionCanvasClass : public canvasIconClass
{
    Q_OBJECT
public:
    sectionCanvasClass(int index, SectionButtons* row, QWidget* parent);

    int index() const { return m_index; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int m_index;
    SectionButtons* m_row;
    bool m_tracking = false;
};
