#pragma once

#include <QList>
#include <QString>
#include <QStringView>

class PrintMeasure;

// How the print layout breaks text into lines, apart from where it puts
// them on pages: a stretch of paragraphs breaks the same wherever its first
// line stands, so worker threads can break the text ahead of the layout.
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

    bool operator==(const Segment&) const = default;
};

// Walks the segments of the text in layout order, given the 1-based run
// starts: each run cut at its line ends. It can start where an earlier walk
// stood, at run() and position().
class SegmentCursor
{
public:
    SegmentCursor(const QString& text, const QList<int>& runStarts);
    SegmentCursor(const QString& text, const QList<int>& runStarts, int run, qsizetype position);

    bool atEnd() const { return m_run >= m_runStarts.size(); }
    Segment next();
    int run() const { return m_run; }
    qsizetype position() const { return m_position; }

private:
    void enterRun(int run);

    const QString& m_text;
    const QList<int>& m_runStarts;
    int m_run = 1;
    qsizetype m_position = 0;
    qsizetype m_runEnd = 0;
};

// What one line takes of a segment: [start, start + length) of the print
// text in the style of its run, after the markers the stretch began with.
// endsLine: the line was broken after it, so as laid out its text ends with
// a line end. Sixteen bytes, as the page model holds one for every line.
struct Piece
{
    qsizetype start = 0;
    int length = 0; // what one line holds
    quint32 run : 29 = 0;
    quint32 section : 1 = false;
    quint32 pageBreak : 1 = false;
    quint32 endsLine : 1 = false;

    QStringView textIn(const QString& text) const { return QStringView(text).mid(start, length); }
    bool operator==(const Piece&) const = default;
};
static_assert(sizeof(Piece) == 16);

// The smallest k whose prefix s.left(k) is at least as wide as the room, or
// -1 when the whole of s is narrower; *reached, when given, gets the width
// of that prefix, or of the whole of s. Widths grow with k, so a search
// around the measure's guess finds the same k as measuring every prefix in
// turn, with a few measurements of about one line each.
qsizetype overflowAt(PrintMeasure& measure, QStringView s, int room, int* reached);

// The part of s that goes on the current line, followed by a line end.
QString lineOf(QStringView s, qsizetype overflow);

// The markers a stretch may start with: a section marker, then a page break.
struct StartMarkers
{
    bool section = false;
    bool pageBreak = false;
    int length() const { return (section ? 1 : 0) + (pageBreak ? 3 : 0); }
};
StartMarkers startMarkersOf(QStringView stretch);

// The pen of the line breaking through a stretch of paragraphs that starts
// a line: it breaks each segment into the pieces of its lines.
class Pen
{
public:
    Pen(int lineStart, int lineEnd) : m_lineStart(lineStart), m_lineEnd(lineEnd), m_x(lineStart) {}

    // Appends the pieces of the segment, measured in the measure's font.
    void breakSegment(PrintMeasure& measure, const QString& text, const Segment& segment,
                      QList<Piece>& pieces);

private:
    struct Placing;

    int room() const { return m_lineEnd - m_x; }
    void newLine() { m_x = m_lineStart; }

    const int m_lineStart;
    const int m_lineEnd;
    int m_x;
};

} // namespace PrintLineBreaks
