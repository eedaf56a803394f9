#include "printing/PrintDialog.h"

#include "printing/PrintLineBreaks.h"
#include "printing/PrintMeasure.h"
#include "printing/PrintRehearsal.h"

#include <QPainter>

int PrintDialog::myStringWidth(const QPainter& g, const QString& s)
{
    return PrintMeasure::forFont(g.font()).width(s);
}

qsizetype PrintDialog::overflowAt(const QPainter& g, QStringView s, int room, int* reached)
{
    PrintMeasure& measure = PrintMeasure::forFont(g.font());
    const auto width = [&measure](QStringView piece) { return measure.width(piece); };
    return PrintLineBreaks::overflowAt(measure, width, s, room, reached);
}

// overflowAt for the layout: widths the rehearsal measured are taken from it.
qsizetype PrintDialog::layoutOverflowAt(const QPainter& g, QStringView s, int room,
                                        int* reached) const
{
    const auto width = [this, &g](QStringView piece) { return layoutWidth(g, piece); };
    return PrintLineBreaks::overflowAt(PrintMeasure::forFont(g.font()), width, s, room, reached);
}

int PrintDialog::layoutWidth(const QPainter& g, QStringView s) const
{
    if (m_rehearsal) {
        if (const std::optional<int> known = m_rehearsal->widthOf(g.font(), s))
            return *known;
    }
    return PrintMeasure::forFont(g.font()).width(s);
}

// The part of s that goes on the current line, followed by a line end.
QString PrintDialog::wrapText(const QPainter& g, QStringView s) const
{
    return PrintLineBreaks::lineOf(s, overflowAt(g, s, leftMargin + pageWidth - x));
}
