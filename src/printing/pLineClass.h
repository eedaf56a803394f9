#pragma once

#include "document/pSnippetClass.h"
#include "printing/PrintLineBreaks.h"

#include <QList>

#include <span>

// Where a page of the print layout begins in the text broken into lines:
// at a piece of a segment, or after its pieces, before the segment's own
// line end. A page that begins where the next one does holds one empty line.
struct PrintPagePosition
{
    int segment = 0;
    int piece = 0;

    bool sameAs(int atSegment, int atPiece) const
    {
        return segment == atSegment && piece == atPiece;
    }
};

// One page of the print page model: where its lines begin. The lines of a
// page are built from there when it is drawn, so the model holds a few
// bytes a page and no text of its own.
class pLineClass
{
public:
    PrintPagePosition start;
};

// The lines of a page as drawn, from the top, 1-based: each the pieces of
// the print text it holds, from the left, in the styles of their runs.
class PrintPageLines
{
public:
    int lineCount() const { return int(m_lineEnds.size()); }
    std::span<const PrintLineBreaks::Piece> line(int n) const
    {
        const int from = n > 1 ? m_lineEnds.at(n - 2) : 0;
        return {m_pieces.constData() + from, size_t(m_lineEnds.at(n - 1) - from)};
    }

    void addLine() { m_lineEnds.append(int(m_pieces.size())); }
    void addPiece(const PrintLineBreaks::Piece& piece)
    {
        m_pieces.append(piece);
        ++m_lineEnds.last();
    }

private:
    QList<PrintLineBreaks::Piece> m_pieces;
    QList<int> m_lineEnds; // per line: the index past its last piece
};
