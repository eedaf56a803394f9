#pragma once

#include "printing/PrintLineBreaks.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>

#include <memory>
#include <span>
#include <vector>

class PrintMeasure;

// The print text of one layout cut into chunks of paragraphs, each of which
// begins a line and so breaks into the same lines wherever and whenever it
// is broken: by worker threads ahead of the layout, or again when a page is
// drawn. The chunks keep where they begin, not their lines.
class PrintChunks
{
public:
    struct Plan
    {
        QString text;
        QList<int> runStarts; // 1-based, as the style bank has them
        QList<QFont> fonts;   // the distinct fonts of the runs, as the layout's painter has them
        QList<int> runFonts;  // per run (1-based): its index into fonts
        int lineStart = 0;    // the pen at the start of a line
        int lineEnd = 0;      // the right end of every line
    };

    // A chunk broken into lines: its segments, and the pieces of each.
    struct Broken
    {
        QList<PrintLineBreaks::Segment> segments;
        QList<PrintLineBreaks::Piece> pieces;
        QList<int> ends; // per segment: the index past its last piece

        std::span<const PrintLineBreaks::Piece> piecesOf(int segment) const
        {
            const int from = segment > 0 ? ends.at(segment - 1) : 0;
            return {pieces.constData() + from, size_t(ends.at(segment) - from)};
        }
        bool operator==(const Broken&) const = default;
    };

    // One thread's measures of the fonts: the thread that made the chunks
    // measures in the fonts themselves, any other in copies of them, as
    // fonts are not shared between threads.
    class Measures
    {
    public:
        Measures(const PrintChunks& chunks, bool copies);
        ~Measures();
        PrintMeasure& of(int font);

    private:
        const PrintChunks& m_chunks;
        const bool m_copies;
        std::vector<std::unique_ptr<PrintMeasure>> m_measures;
    };

    explicit PrintChunks(Plan plan);

    const Plan& plan() const { return m_plan; }
    int count() const { return int(m_chunks.size()); }
    int segmentCount() const { return m_segmentCount; }
    int firstSegment(int chunk) const { return m_chunks.at(chunk).firstSegment; }
    int chunkOf(int segment) const;
    // Whether a worker thread can have copies of the chunk's fonts.
    bool forWorkers(int chunk) const { return m_chunks.at(chunk).forWorkers; }

    Broken broken(int chunk, Measures& measures) const;

private:
    struct Chunk
    {
        int firstSegment = 0;
        int segments = 0;
        int run = 1; // where its first segment begins: in this run, at start
        qsizetype start = 0;
        bool forWorkers = true;
    };

    void cut();

    Plan m_plan;
    QList<QByteArray> m_fontCopies; // empty where a copy would not equal the font
    QList<Chunk> m_chunks;
    int m_segmentCount = 0;
};
