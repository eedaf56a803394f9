#pragma once

#include <QColor>
#include <QList>
#include <QString>

// A laid-out print line held as parallel arrays, one element per style run;
// a header or footer uses element 0 of each array. Every array starts with
// one element, so element 0 exists at once.
class pSnippetClass
{
public:
    QList<QString> fontName{QString()};
    QList<int> fontSize{0};
    QList<QColor> fontColor{QColor(Qt::black)};
    QList<bool> fontItalic{false};
    QList<bool> fontBold{false};
    QList<bool> fontUnderline{false};
    QList<QString> s{QString()};
    bool line = false;
    int lineWeight = 0;
};
