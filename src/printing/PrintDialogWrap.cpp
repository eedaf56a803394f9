#include "printing/PrintDialog.h"

#include <QFontMetricsF>
#include <QPainter>

#include <array>
#include <optional>

namespace {

const QString kTrailing = QStringLiteral(".,?!\u201A')]} \u201C\u201D\u2018\u2019\"");
const QString kContinuation = QStringLiteral(". -");
const QString kBreak = QStringLiteral(".,!?_- \r");
const QChar kLineEnd = QChar(13);

// The metrics of the painter's font, made anew only when the font changes:
// making them for every measurement costs more than the measuring.
struct Metrics
{
    QFont font;
    QFontMetrics whole;
    QFontMetricsF fractional;
    std::array<double, 256> latin{}; // advances of the first 256 characters, -1 until asked

    double advance(QChar c)
    {
        if (c.unicode() >= latin.size())
            return fractional.horizontalAdvance(c);
        double& known = latin[c.unicode()];
        if (known < 0)
            known = fractional.horizontalAdvance(c);
        return known;
    }
};

Metrics& metricsOf(const QPainter& g)
{
    static std::optional<Metrics> kept;
    if (!kept || kept->font != g.font()) {
        kept.emplace(Metrics{g.font(), QFontMetrics(g.font()), QFontMetricsF(g.font())});
        kept->latin.fill(-1);
    }
    return *kept;
}

// How many characters of s the sum of their own advances puts at or beyond
// the room: a first guess at where a line overflows, cheap because it shapes
// nothing.
qsizetype estimatedOverflow(const QPainter& g, QStringView s, int room)
{
    Metrics& metrics = metricsOf(g);
    // Bold and italic text is taken for a little wider than the font says.
    const double scale = g.font().bold() || g.font().italic() ? 1.02 : 1.0;
    double width = 0;
    qsizetype k = 0;
    while (k < s.size() && width < room) {
        if (s.at(k) != kLineEnd)
            width += metrics.advance(s.at(k)) * scale;
        ++k;
    }
    return qMax<qsizetype>(k, 1);
}

} // namespace

int PrintDialog::myStringWidth(const QPainter& g, const QString& s)
{
    // A line end takes no room on the line it ends.
    const QFontMetrics& metrics = metricsOf(g).whole;
    int w = metrics.horizontalAdvance(s.contains(kLineEnd) ? QString(s).remove(kLineEnd) : s);
    if (g.font().bold() || g.font().italic())
        w = int(w + w * 0.02);
    return w;
}

// The smallest k whose prefix s.left(k) is at least as wide as the room, or
// -1 when the whole of s is narrower; *reached, when given, gets the width of
// that prefix, or of the whole of s. Widths grow with k, so a search around a
// guess finds the same k as measuring every prefix in turn, with a few
// measurements of about one line each.
qsizetype PrintDialog::overflowAt(const QPainter& g, QStringView s, int room, int* reached)
{
    if (s.isEmpty()) {
        if (reached)
            *reached = 0;
        return -1;
    }
    const auto width = [&](qsizetype k) { return myStringWidth(g, s.left(k).toString()); };
    const qsizetype guess = qMin(estimatedOverflow(g, s, room), s.size());
    qsizetype below = 0; // 0, or a length known to be narrower than the room
    qsizetype above = 0; // a length known to reach the room
    int aboveWidth = width(guess);
    if (aboveWidth >= room) {
        above = guess;
        for (qsizetype step = 1;; step *= 2) {
            const qsizetype k = above - step;
            if (k < 1)
                break;
            const int w = width(k);
            if (w < room) {
                below = k;
                break;
            }
            above = k;
            aboveWidth = w;
        }
    } else {
        below = guess;
        for (qsizetype step = 1;; step *= 2) {
            if (below == s.size()) {
                if (reached)
                    *reached = aboveWidth;
                return -1;
            }
            const qsizetype k = qMin(below + step, s.size());
            aboveWidth = width(k);
            if (aboveWidth >= room) {
                above = k;
                break;
            }
            below = k;
        }
    }
    while (above - below > 1) {
        const qsizetype k = below + (above - below) / 2;
        const int w = width(k);
        if (w >= room) {
            above = k;
            aboveWidth = w;
        } else {
            below = k;
        }
    }
    if (reached)
        *reached = aboveWidth;
    return above;
}

// The part of s that goes on the current line, followed by a line end.
QString PrintDialog::wrapText(const QPainter& g, QStringView s) const
{
    return lineOf(s, overflowAt(g, s, leftMargin + pageWidth - x));
}

// The part of s that goes on the line, given where s overflows it.
QString PrintDialog::lineOf(QStringView s, qsizetype overflow)
{
    const qsizetype k = overflow < 0 ? s.size() : overflow;
    QString q = s.left(k).toString();
    if (k < s.size() && kTrailing.contains(s.at(k))) {
        q += s.at(k);
        for (qsizetype i = k + 1; i < s.size() && kContinuation.contains(s.at(i)); ++i)
            q += s.at(i);
    }
    for (qsizetype i = q.size() - 1; i >= 0; --i) {
        if (!kBreak.contains(q.at(i)))
            continue;
        if (q.at(i) == kLineEnd)
            return q.left(i + 1);
        return q.left(i + 1) + kLineEnd;
    }
    if (q.size() >= 10)
        return q.left(q.size() - 1) + kLineEnd;
    return QString(kLineEnd);
}

// The same question with the pen at w and a simpler break rule.
QString PrintDialog::wrapText2(const QPainter& g, QStringView s, int w) const
{
    const qsizetype overflow = overflowAt(g, s, leftMargin + pageWidth - w);
    const qsizetype k = overflow < 0 ? s.size() : overflow;
    const QString q = s.left(k).toString();
    if (k < s.size()) {
        for (qsizetype i = q.size() - 1; i >= 0; --i)
            if (q.at(i) == u' ' || q.at(i) == u'-' || q.at(i) == kLineEnd)
                return q.left(i + 1) + kLineEnd;
    }
    return q.left(q.size() - 1) + kLineEnd;
}

// The longest prefix of t narrower than the room, at least one character,
// given where t overflows it: what an empty line takes of a word that no
// line could hold.
QString PrintDialog::forcedCut(QStringView t, qsizetype overflow)
{
    return t.left(overflow < 0 ? t.size() : qMax<qsizetype>(1, overflow - 1)).toString();
}
