#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// A canvas whose paint and pointer events go to its window's handlers.
// Coordinates are relative to the canvas.
class CanvasControl : public QWidget
{
    Q_OBJECT
public:
    explicit CanvasControl(QWidget* parent = nullptr);

    std::function<void(QPainter&)> Paint;
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(int x, int y)> MouseUp;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_tracking = false; // a press was taken: drags and the release follow
};
