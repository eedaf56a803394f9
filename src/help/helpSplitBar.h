#pragma once

#include <QWidget>

#include <functional>

// The bar between the topic list and the page: it reports drags and the
// release in window coordinates and draws three ridges as its grip.
class helpSplitBar : public QWidget
{
public:
    explicit helpSplitBar(QWidget* parent);

    std::function<void(int windowX)> moveBar_MouseDrag;
    std::function<void()> moveBar_MouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
