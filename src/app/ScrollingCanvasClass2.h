#pragma once

#include <QWidget>

// A strip that moves one line of text, white on black, from right to left,
// one step per animate(); the line starts again at the right edge once it
// has passed the left edge. The text is the global credits line.
class ScrollingCanvasClass2 : public QWidget
{
    Q_OBJECT
public:
    explicit ScrollingCanvasClass2(QWidget* parent = nullptr);

    qint32 x = 0; // left edge of the text at the next step

    // Starts at the right edge with a black strip; call once placed.
    void Event_Open();
    void animate();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint32 m_drawnAt = 0;
    bool m_started = false;
};
