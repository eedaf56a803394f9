#pragma once

// What a widget draws, read from its paint calls rather than from its
// pixels: each text with the colour it is drawn in and the colour that was
// painted under it.

#include <QColor>
#include <QList>
#include <QString>

class QWidget;

struct DrawnText
{
    QString text;
    QColor ink;    // as it shows: the pen's colour over the ground
    QColor ground; // what lies under the middle of the text
};

// The texts a widget draws itself, its children left out, over the
// background it shows on.
QList<DrawnText> drawnTexts(QWidget* widget);
