#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

// A floating palette of labelled values, one per line, with a colour swatch
// on the fifth line. It draws whatever s and c hold.
class InfoPalette : public QWidget
{
    Q_OBJECT

public:
    // The palette, made hidden when there is none.
    static InfoPalette* instance();

    // Lines separated by CR; each a label, a TAB and a value.
    QString s;
    // The swatch colour of line 5.
    QColor c{0, 0, 0};

    QWidget* infoCanvas = nullptr;

    // Fits the window to the lines and repaints them.
    void drawIt();
    // The window height the lines need at the palette's font.
    int heightFor(const QString& lines) const;

private:
    InfoPalette();
    void infoCanvas_Paint(QPainter& painter);
    // Draws the lines, or only measures them when painter is null; answers
    // the baseline below the last line.
    int layOut(QPainter* painter, const QString& lines) const;
    QFont paletteFont() const;
};
