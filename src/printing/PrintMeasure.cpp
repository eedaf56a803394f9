/*
 * Gives text widths in whole points by cutting the text at tabs and measuring each stretch between
 * them. Drawing uses the same cutting, so measured and drawn positions agree. The overflow
 * estimate instead sums single-character advances, remembered in a table, so an exact search can
 * start near its answer.
 */
#include "printing/PrintMeasure.h"

#include <optional>

namespace {

const QChar kLineEnd = QChar(13);

} // namespace

PrintMeasure::PrintMeasure(const QFont& font)
    : m_font(font), m_whole(font), m_fractional(font), m_wider(font.bold() || font.italic())
{
    m_latin.fill(-1);
}

PrintMeasure& PrintMeasure::forFont(const QFont& font)
{
    thread_local std::optional<PrintMeasure> kept;
    // A call with another font rebuilds the measure in place, so a reference from an earlier call
    // then measures in the new font.
    if (!kept || kept->font() != font)
        kept.emplace(font);
    return *kept;
}

int PrintMeasure::width(QStringView s) const
{
    int w = 0;
    // Offsets count from the start of s, so the last stretch alone decides the width.
    forEachStretch(s, [this, &w](QStringView stretch, int at) { w = at + stretchWidth(stretch); });
    return w;
}

QString PrintMeasure::elided(const QString& s, int room) const
{
    if (width(s) <= room)
        return s;
    // The font's own elision, narrowed until it fits the layout's widths.
    const int step = qMax(1, room / 50);
    for (int r = m_wider ? int(room / 1.02) : room; r > 0; r -= step) {
        const QString cut = m_whole.elidedText(s, Qt::ElideRight, r);
        if (!cut.isEmpty() && width(cut) <= room)
            return cut;
    }
    return QString();
}

int PrintMeasure::stretchWidth(QStringView s) const
{
    QString text = s.toString();
    int w = m_whole.horizontalAdvance(text.remove(kLineEnd));
    // The sum is cut to whole points: 100 becomes 102, but 49 stays 49.
    if (m_wider)
        w = int(w + w * 0.02);
    return w;
}

qsizetype PrintMeasure::estimatedOverflow(QStringView s, int room)
{
    const double scale = m_wider ? 1.02 : 1.0;
    double width = 0;
    qsizetype k = 0;
    while (k < s.size() && width < room) {
        if (s.at(k) == kTab)
            width = nextTabStop(width);
        else if (s.at(k) != kLineEnd)
            width += advance(s.at(k)) * scale;
        ++k;
    }
    return qMax<qsizetype>(k, 1);
}

double PrintMeasure::advance(QChar c)
{
    if (c.unicode() >= m_latin.size())
        return m_fractional.horizontalAdvance(c);
    double& known = m_latin[c.unicode()];
    if (known < 0)
        known = m_fractional.horizontalAdvance(c);
    return known;
}
