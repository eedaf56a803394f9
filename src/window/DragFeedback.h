#pragma once

#include <QWidget>

// The two lines that follow the pointer while the splitter is dragged, drawn
// over the window's content without moving any control.
class DragFeedback : public QWidget
{
    Q_OBJECT
public:
    explicit DragFeedback(QWidget* parent);

    // Lines at window x left and right, from top for height pixels.
    void showLines(int left, int right, int top, int height);
    void hideLines();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_left = 0;
    int m_right = 0;
    int m_top = 0;
    int m_height = 0;
};
