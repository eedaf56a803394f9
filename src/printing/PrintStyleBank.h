#pragma once

#include "printing/PrintLineBreaks.h"

#include <QColor>
#include <QList>
#include <QString>

#include <span>

class QPainter;

// The style bank of the print text: one entry per style run, 1-based, so
// the layout reads a run's style by index. Element 0 stays unused.
class PrintStyleBank
{
public:
    QList<bool> STBold{false}, STItalic{false}, STUnderline{false};
    QList<QString> STFont{QString()};
    QList<int> STSize{0};
    QList<QColor> STColor{QColor(Qt::black)};
    QList<int> STStartChar{0};

    // Fills the bank from the styled print text, the auto-reduce amount added
    // to every size; without a styled text the bank keeps what it held.
    void buildStyleBank2();
    // The tallest run of a laid-out line; 0 for a line without runs.
    int getMaxPointSize(std::span<const PrintLineBreaks::Piece> line) const;
    void setRunStyle(QPainter& g, int run) const;
    static void setStyle(QPainter& g, bool bold, const QColor& color, bool italic,
                         const QString& font, int size, bool underline);
};
