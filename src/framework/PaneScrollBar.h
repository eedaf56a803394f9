#pragma once

#include <QRect>
#include <QScrollBar>

// A scroll bar that paints only when what it shows changes. A long text laid
// out while idle changes the bar's range step by step; over hundreds of
// thousands of lines a step rarely moves the slider by a pixel, and the
// repaint it would cost each time keeps the window from ever being still.
class PaneScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit PaneScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    struct Look
    {
        QRect slider;
        bool atStart = false;
        bool atEnd = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const;

    Look m_painted;
    bool m_hasPainted = false;
};
