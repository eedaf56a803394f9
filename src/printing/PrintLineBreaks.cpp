#include "printing/PrintLineBreaks.h"

#include "printing/PrintMeasure.h"

namespace {

const QString kTrailing = QStringLiteral(".,?!\u201A')]} \u201C\u201D\u2018\u2019\"");
const QString kContinuation = QStringLiteral(". -");
const QString kBreak = QStringLiteral(".,!?_- \r");
const QChar kSectionMarker = QChar(0);

} // namespace

namespace PrintLineBreaks {

QList<Segment> segmentsOf(const QString& text, const QList<int>& runStarts)
{
    QList<Segment> segments;
    const int n = int(runStarts.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        const int start = qBound(0, runStarts[i], int(text.size()));
        const int end =
            i < n ? qBound(start, runStarts[i + 1], int(text.size())) : int(text.size());
        const QStringView runText = QStringView(text).mid(start, end - start);
        for (qsizetype from = 0;;) {
            const qsizetype lineEnd = runText.indexOf(kLineEnd, from);
            const qsizetype length = lineEnd < 0 ? runText.size() - from : lineEnd - from;
            segments.append({i, start + from, length, lineEnd >= 0, false});
            if (lineEnd < 0)
                break;
            from = lineEnd + 1;
        }
        segments.last().endsRun = true;
    }
    return segments;
}

qsizetype overflowAt(PrintMeasure& measure, const std::function<int(QStringView)>& width,
                     QStringView s, int room, int* reached)
{
    if (s.isEmpty()) {
        if (reached)
            *reached = 0;
        return -1;
    }
    const auto prefix = [&](qsizetype k) { return width(s.left(k)); };
    const qsizetype guess = qMin(measure.estimatedOverflow(s, room), s.size());
    qsizetype below = 0; // 0, or a length known to be narrower than the room
    qsizetype above = 0; // a length known to reach the room
    int aboveWidth = prefix(guess);
    if (aboveWidth >= room) {
        above = guess;
        for (qsizetype step = 1;; step *= 2) {
            const qsizetype k = above - step;
            if (k < 1)
                break;
            const int w = prefix(k);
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
            aboveWidth = prefix(k);
            if (aboveWidth >= room) {
                above = k;
                break;
            }
            below = k;
        }
    }
    while (above - below > 1) {
        const qsizetype k = below + (above - below) / 2;
        const int w = prefix(k);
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

QString lineOf(QStringView s, qsizetype overflow)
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

QString forcedCut(QStringView t, qsizetype overflow)
{
    return t.left(overflow < 0 ? t.size() : qMax<qsizetype>(1, overflow - 1)).toString();
}

StartMarkers startMarkersOf(QStringView stretch)
{
    StartMarkers markers;
    markers.section = stretch.startsWith(kSectionMarker);
    markers.pageBreak =
        stretch.mid(markers.section ? 1 : 0, 3).compare(u"<N>", Qt::CaseInsensitive) == 0;
    return markers;
}

} // namespace PrintLineBreaks
