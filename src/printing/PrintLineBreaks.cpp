#include "printing/PrintLineBreaks.h"

#include "printing/PrintMeasure.h"

namespace {

const QString kTrailing = QStringLiteral(".,?!\u201A')]} \u201C\u201D\u2018\u2019\"");
const QString kContinuation = QStringLiteral(". -");
const QString kBreak = QStringLiteral(".,!?_- \r");
const QChar kSectionMarker = QChar(0);

// How many characters of s go on the current line: up to the last break at
// or before the overflow, the punctuation that may follow a word included;
// a long stretch without one loses its last character; a short one moves
// to the next line whole.
qsizetype lineLength(QStringView s, qsizetype overflow)
{
    const qsizetype k = overflow < 0 ? s.size() : overflow;
    qsizetype end = k;
    if (k < s.size() && kTrailing.contains(s.at(k))) {
        for (end = k + 1; end < s.size() && kContinuation.contains(s.at(end)); ++end) {
        }
    }
    for (qsizetype i = end - 1; i >= 0; --i)
        if (kBreak.contains(s.at(i)))
            return i + 1;
    return end >= 10 ? end - 1 : 0;
}

// The longest prefix narrower than the room, at least one character: what
// an empty line takes of a word that no line could hold.
qsizetype forcedCutLength(QStringView t, qsizetype overflow)
{
    return overflow < 0 ? t.size() : qMax<qsizetype>(1, overflow - 1);
}

} // namespace

namespace PrintLineBreaks {

SegmentCursor::SegmentCursor(const QString& text, const QList<int>& runStarts)
    : m_text(text), m_runStarts(runStarts)
{
    enterRun(1);
}

SegmentCursor::SegmentCursor(const QString& text, const QList<int>& runStarts, int run,
                             qsizetype position)
    : m_text(text), m_runStarts(runStarts)
{
    enterRun(run);
    m_position = position;
}

// Runs stand where their starts say, within the text; a run ends where the
// next one starts, or no earlier than it begins.
void SegmentCursor::enterRun(int run)
{
    m_run = run;
    if (atEnd())
        return;
    const qsizetype size = m_text.size();
    m_position = qBound(qsizetype(0), qsizetype(m_runStarts[run]), size);
    m_runEnd = run + 1 < m_runStarts.size()
                   ? qBound(m_position, qsizetype(m_runStarts[run + 1]), size)
                   : size;
}

Segment SegmentCursor::next()
{
    const QStringView rest = QStringView(m_text).mid(m_position, m_runEnd - m_position);
    const qsizetype lineEnd = rest.indexOf(kLineEnd);
    Segment segment{m_run, m_position, lineEnd < 0 ? rest.size() : lineEnd, lineEnd >= 0,
                    lineEnd < 0};
    if (lineEnd < 0)
        enterRun(m_run + 1);
    else
        m_position += lineEnd + 1;
    return segment;
}

qsizetype overflowAt(PrintMeasure& measure, QStringView s, int room, int* reached)
{
    if (s.isEmpty()) {
        if (reached)
            *reached = 0;
        return -1;
    }
    const auto prefix = [&](qsizetype k) { return measure.width(s.left(k)); };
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
    const qsizetype n = lineLength(s, overflow);
    QString line = s.left(n).toString();
    if (n == 0 || s.at(n - 1) != kLineEnd)
        line += kLineEnd;
    return line;
}

StartMarkers startMarkersOf(QStringView stretch)
{
    StartMarkers markers;
    markers.section = stretch.startsWith(kSectionMarker);
    markers.pageBreak =
        stretch.mid(markers.section ? 1 : 0, 3).compare(u"<N>", Qt::CaseInsensitive) == 0;
    return markers;
}

// One segment being broken: it turns stretches of the segment into pieces.
struct Pen::Placing
{
    const Segment& segment;
    QList<Piece>& pieces;

    // The stretch [from, from + length) of the segment, less the markers it
    // begins with when it is looked at for them.
    Piece& place(QStringView t, qsizetype from, qsizetype length, bool withMarkers, bool endsLine)
    {
        const StartMarkers markers =
            withMarkers ? startMarkersOf(t.mid(from, length)) : StartMarkers();
        Piece piece;
        piece.start = segment.start + from + markers.length();
        piece.length = int(length - markers.length());
        piece.run = quint32(segment.run);
        piece.section = markers.section;
        piece.pageBreak = markers.pageBreak;
        piece.endsLine = endsLine;
        pieces.append(piece);
        return pieces.last();
    }
};

// A segment that fits goes on the line whole; one that does not is cut at a
// break into a line's piece at a time, the rest after the last break
// continuing the line. Only the stretch not yet placed is measured, and
// never more of it than about a line.
void Pen::breakSegment(PrintMeasure& measure, const QString& text, const Segment& segment,
                       QList<Piece>& pieces)
{
    const QStringView t = QStringView(text).mid(segment.start, segment.length);
    Placing placing{segment, pieces};
    int reached = 0;
    qsizetype overflow = overflowAt(measure, t, room(), &reached);
    // It fits when no prefix reaches the room, or when the one that does is
    // just as wide as the room and nothing overflows one point more.
    if (overflow < 0 || (reached <= room() && overflowAt(measure, t, room() + 1, nullptr) < 0)) {
        const Piece& piece = placing.place(t, 0, t.size(), true, false);
        if (piece.pageBreak)
            newLine();
        // A stretch that fits keeps the width measured for that, unless a marker went.
        const bool whole = piece.length == t.size() && overflow < 0;
        m_x += whole ? reached : measure.width(piece.textIn(text));
    } else {
        qsizetype placed = 0;
        for (;;) {
            const QStringView rest = t.mid(placed);
            qsizetype length = lineLength(rest, overflow);
            // A word no line can hold would be carried forever; an empty line takes what fits of
            // it.
            if (length == 0 && m_x == m_lineStart && !rest.isEmpty())
                length = forcedCutLength(rest, overflow);
            placing.place(t, placed, length, true, true);
            newLine();
            placed += length;
            if (placed >= t.size())
                break;
            overflow = overflowAt(measure, t.mid(placed), room(), &reached);
            if (overflow < 0) {
                placing.place(t, placed, t.size() - placed, false, false);
                m_x += reached; // the rest fits, and its width was measured for that
                break;
            }
        }
    }
    if (segment.endsLine)
        newLine();
}

} // namespace PrintLineBreaks
