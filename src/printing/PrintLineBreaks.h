#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <utility>

class PrintMeasure;

// How the print layout breaks text into lines, apart from where it puts
// them: the layout and its rehearsal on worker threads share it, so the
// rehearsal measures exactly what the layout will.
namespace PrintLineBreaks {

const QChar kLineEnd = QChar(13);

// A stretch of one style run without line ends: [start, start + length) of
// the print text. endsLine: a line end follows it; endsRun: the run ends.
struct Segment
{
    int run = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    bool endsLine = false;
    bool endsRun = false;
};

// The segments of the text in layout order, given the 1-based run starts.
QList<Segment> segmentsOf(const QString& text, const QList<int>& runStarts);

// The smallest k whose prefix s.left(k) is at least as wide as the room, or
// -1 when the whole of s is narrower; *reached, when given, gets the width
// of that prefix, or of the whole of s. Widths grow with k, so a search
// around the measure's guess finds the same k as measuring every prefix in
// turn, with a few measurements of about one line each.
qsizetype overflowAt(PrintMeasure& measure, const std::function<int(QStringView)>& width,
                     QStringView s, int room, int* reached);

// The part of s that goes on the current line, followed by a line end.
QString lineOf(QStringView s, qsizetype overflow);
// The longest prefix of t narrower than the room, at least one character:
// what an empty line takes of a word that no line could hold.
QString forcedCut(QStringView t, qsizetype overflow);

// The markers a stretch may start with: a section marker, then a page break.
struct StartMarkers
{
    bool section = false;
    bool pageBreak = false;
    int length() const { return (section ? 1 : 0) + (pageBreak ? 3 : 0); }
};
StartMarkers startMarkersOf(QStringView stretch);

// Breaks segment t into lines at the placer's pen. The placer answers
// room(), atLineStart() and overflowAt(s, room, reached), and takes each
// line's piece (placeLine, ending the line), the rest after the last break
// with its width (placeRest), or a segment that fits on the line, with its
// width when it was measured whole, else -1 (placeFitting).
template <typename Placer> void breakSegment(Placer& placer, QString t)
{
    int reached = 0;
    qsizetype overflow = placer.overflowAt(t, placer.room(), &reached);
    // It fits when no prefix reaches the room, or when the one that does is
    // just as wide as the room and nothing overflows one point more.
    if (overflow < 0 ||
        (reached <= placer.room() && placer.overflowAt(t, placer.room() + 1, nullptr) < 0)) {
        placer.placeFitting(std::move(t), overflow < 0 ? reached : -1);
        return;
    }
    qsizetype placed = 0;
    for (;;) {
        const QStringView rest = QStringView(t).mid(placed);
        QString piece = lineOf(rest, overflow);
        // A word no line can hold would be carried forever; an empty line takes what fits of it.
        if (piece.size() == 1 && placer.atLineStart() && !rest.isEmpty())
            piece = forcedCut(rest, overflow) + kLineEnd;
        placed += piece.size() - 1;
        placer.placeLine(std::move(piece));
        if (placed >= t.size())
            return;
        overflow = placer.overflowAt(QStringView(t).mid(placed), placer.room(), &reached);
        if (overflow < 0)
            break;
    }
    placer.placeRest(t.mid(placed), reached);
}

} // namespace PrintLineBreaks
