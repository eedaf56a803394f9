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

// The same question with the pen at w and a simpler break rule.
QString PrintDialog::wrapText2(const QPainter& g, QStringView s, int w) const
{
    const qsizetype overflow = overflowAt(g, s, leftMargin + pageWidth - w);
    const qsizetype k = overflow < 0 ? s.size() : overflow;
    const QString q = s.left(k).toString();
    if (k < s.size()) {
        for (qsizetype i = q.size() - 1; i >= 0; --i)
            if (q.at(i) == u' ' || q.at(i) == u'-' || q.at(i) == PrintLineBreaks::kLineEnd)
                return q.left(i + 1) + PrintLineBreaks::kLineEnd;
    }
    return q.left(q.size() - 1) + PrintLineBreaks::kLineEnd;
}
