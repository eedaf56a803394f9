#include "printing/PrintDialog.h"

#include "printing/PrintLinesAhead.h"

namespace {

// Chunks broken again for pages drawn one at a time, kept for the pages
// around them.
constexpr int kDrawnChunks = 4;

} // namespace

PrintPageLines PrintDialog::linesOf(int page)
{
    return linesOf(page,
                   [this](int chunk) -> const PrintChunks::Broken& { return drawnChunk(chunk); });
}

// The page's chunks broken again, and its pieces, from where it begins to
// where the next page does, put on lines as the layout put them.
PrintPageLines PrintDialog::linesOf(int page, const ChunkSource& chunkOf) const
{
    PrintPageLines lines;
    lines.addLine();
    if (!m_chunks || page < 1 || page >= pages.size())
        return lines;
    const int segments = m_chunks->segmentCount();
    const PrintPagePosition start = pages[page].start;
    const PrintPagePosition stop =
        page + 1 < pages.size() ? pages[page + 1].start : PrintPagePosition{segments, 0};
    for (int segment = start.segment; segment < segments; ++segment) {
        const int chunk = m_chunks->chunkOf(segment);
        const PrintChunks::Broken& broken = chunkOf(chunk);
        const int index = segment - m_chunks->firstSegment(chunk);
        const std::span<const PrintLineBreaks::Piece> pieces = broken.piecesOf(index);
        for (int piece = segment == start.segment ? start.piece : 0;; ++piece) {
            if (stop.sameAs(segment, piece))
                return lines;
            if (piece == int(pieces.size()))
                break;
            lines.addPiece(pieces[piece]);
            if (pieces[piece].endsLine)
                lines.addLine();
        }
        if (broken.segments.at(index).endsLine)
            lines.addLine();
    }
    return lines;
}

// Every page from this one on is drawn in turn: worker threads break their
// chunks again ahead of the drawing.
void PrintDialog::drawInTurn(int page)
{
    if (!m_drawAhead && m_chunks && m_chunks->count() > 0 && page < pages.size())
        m_drawAhead = std::make_unique<PrintLinesAhead>(
            m_chunks, qMax(0, m_chunks->chunkOf(pages[page].start.segment)));
}

// A chunk for the page drawn: from the walk while every page is drawn in
// turn, else broken here and kept for a while.
const PrintChunks::Broken& PrintDialog::drawnChunk(int chunk)
{
    if (m_drawAhead)
        return m_drawAhead->chunk(chunk);
    for (const auto& [number, broken] : std::as_const(m_drawnChunks))
        if (number == chunk)
            return *broken;
    if (!m_drawMeasures)
        m_drawMeasures = std::make_unique<PrintChunks::Measures>(*m_chunks, false);
    m_drawnChunks.prepend({chunk, std::make_shared<const PrintChunks::Broken>(
                                      m_chunks->broken(chunk, *m_drawMeasures))});
    if (m_drawnChunks.size() > kDrawnChunks)
        m_drawnChunks.removeLast();
    return *m_drawnChunks.first().second;
}
