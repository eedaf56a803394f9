#include "printing/PrintDialog.h"

#include "printing/PrintLineBreaks.h"
#include "printing/PrintMeasure.h"

#include <QPainter>

int PrintDialog::myStringWidth(const QPainter& g, QStringView s)
{
    return PrintMeasure::forFont(g.font()).width(s);
}

qsizetype PrintDialog::overflowAt(const QPainter& g, QStringView s, int room, int* reached)
{
    return PrintLineBreaks::overflowAt(PrintMeasure::forFont(g.font()), s, room, reached);
}

// The part of s that goes on the current line, followed by a line end.
QString PrintDialog::wrapText(const QPainter& g, QStringView s) const
{
    return PrintLineBreaks::lineOf(s, overflowAt(g, s, leftMargin + pageWidth - x));
}
