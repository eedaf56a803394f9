#include "printing/PrintChunks.h"

#include "printing/PrintMeasure.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace {

// Paragraphs of about this many characters make one chunk: enough to
// outweigh handing it to a thread, little enough to spread well and to
// break again quickly when a page of it is drawn.
constexpr qsizetype kChunkChars = 8192;

// The font as another thread may have it, or nothing where the copy would
// not equal the font.
QByteArray fontCopy(const QFont& font)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << font;
    QFont copy;
    QDataStream in(data);
    in >> copy;
    return copy == font ? data : QByteArray();
}

} // namespace

PrintChunks::Measures::Measures(const PrintChunks& chunks, bool copies)
    : m_chunks(chunks), m_copies(copies), m_measures(chunks.m_plan.fonts.size())
{
}

PrintChunks::Measures::~Measures() = default;

PrintMeasure& PrintChunks::Measures::of(int font)
{
    std::unique_ptr<PrintMeasure>& measure = m_measures[font];
    if (!measure) {
        QFont own = m_chunks.m_plan.fonts.at(font);
        if (m_copies) {
            QDataStream in(m_chunks.m_fontCopies.at(font));
            in >> own;
        }
        measure = std::make_unique<PrintMeasure>(own);
    }
    return *measure;
}

PrintChunks::PrintChunks(Plan plan) : m_plan(std::move(plan))
{
    for (const QFont& font : std::as_const(m_plan.fonts))
        m_fontCopies.append(fontCopy(font));
    cut();
}

// Walks the segments once; a chunk ends with a line after kChunkChars.
void PrintChunks::cut()
{
    PrintLineBreaks::SegmentCursor cursor(m_plan.text, m_plan.runStarts);
    qsizetype chars = 0;
    bool open = false;
    while (!cursor.atEnd()) {
        if (!open) {
            m_chunks.append({m_segmentCount, 0, cursor.run(), cursor.position(), true});
            open = true;
        }
        const PrintLineBreaks::Segment segment = cursor.next();
        Chunk& chunk = m_chunks.last();
        ++chunk.segments;
        ++m_segmentCount;
        chars += segment.length + 1;
        if (m_fontCopies.at(m_plan.runFonts.at(segment.run)).isEmpty())
            chunk.forWorkers = false;
        if (chars >= kChunkChars && segment.endsLine) {
            open = false;
            chars = 0;
        }
    }
}

int PrintChunks::chunkOf(int segment) const
{
    const auto after =
        std::upper_bound(m_chunks.cbegin(), m_chunks.cend(), segment,
                         [](int n, const Chunk& chunk) { return n < chunk.firstSegment; });
    return int(after - m_chunks.cbegin()) - 1;
}

PrintChunks::Broken PrintChunks::broken(int chunk, Measures& measures) const
{
    const Chunk& at = m_chunks.at(chunk);
    PrintLineBreaks::SegmentCursor cursor(m_plan.text, m_plan.runStarts, at.run, at.start);
    PrintLineBreaks::Pen pen(m_plan.lineStart, m_plan.lineEnd);
    Broken broken;
    broken.segments.reserve(at.segments);
    broken.ends.reserve(at.segments);
    for (int n = 0; n < at.segments; ++n) {
        const PrintLineBreaks::Segment segment = cursor.next();
        pen.breakSegment(measures.of(m_plan.runFonts.at(segment.run)), m_plan.text, segment,
                         broken.pieces);
        broken.segments.append(segment);
        broken.ends.append(int(broken.pieces.size()));
    }
    return broken;
}
