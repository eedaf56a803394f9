#pragma once

#include "window/canvasIconClass.h"

class docWindow;

// One of the six section buttons under the section list; its index tells the
// window's shared handlers which command it stands for.
class sectionCanvasClass : public canvasIconClass
{
    Q_OBJECT
public:
    sectionCanvasClass(int index, docWindow* window, QWidget* parent);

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
    docWindow* m_window;
    bool m_tracking = false;
};
