#pragma once

#include "printing/PrintHeadFoot.h"
#include "printing/PrintLayout.h"

#include <QList>
#include <QStringView>

#include <memory>
#include <span>
#include <utility>

class QPainter;
class QPoint;
class PrintLinesAhead;

// Draws the pages of a layout, line by line and run by run, with their
// headers and footers: into the preview's pictures or onto the printer.
class PrintPageDrawing
{
public:
    explicit PrintPageDrawing(const PrintLayout& layout);
    ~PrintPageDrawing();

    using ChunkSource = PrintLayout::ChunkSource;

    // Draws one laid-out line below the pen, centred when a run starts with
    // the centre marker, which is not drawn; each run where the runs before
    // it end. The pen moves down by the line's height and ends at the start
    // of the line's last run.
    void drawLine(QPainter& g, std::span<const PrintLineBreaks::Piece> line, QPoint& pen) const;
    static int myStringWidth(const QPainter& g, QStringView s);

    // A page as the preview shows it, on white: its header and footer, when
    // asked for, name the section in force when it began.
    void paintPage(QPainter& g, int page, bool header, bool footer);
    // A page of the direct print, with the header and footer the settings
    // use: its header names the section in force when it began, its footer
    // the one in force when it ended. It changes nothing, so the parts of a
    // job into a PDF file draw their pages at once.
    void drawPrintedPage(QPainter& g, int page, const ChunkSource& chunkOf) const;

    // The lines of a laid-out page, from chunks broken again for the pages
    // drawn: by a walk while every page is drawn in turn, else here, the
    // last few kept.
    PrintPageLines linesOf(int page);
    const PrintChunks::Broken& drawnChunk(int chunk);
    // Every page from this one on is drawn in turn, until the end of the
    // drawing: worker threads break their chunks again ahead of it.
    void drawInTurn(int page);
    void endDrawingInTurn();

private:
    void followLayout();

    const PrintLayout& m_layout;
    PrintHeadFoot m_headFoot;
    // The layout's chunks the ones below were broken from.
    std::shared_ptr<const PrintChunks> m_chunks;
    std::unique_ptr<PrintLinesAhead> m_drawAhead;
    QList<std::pair<int, std::shared_ptr<const PrintChunks::Broken>>> m_drawnChunks;
    std::unique_ptr<PrintChunks::Measures> m_drawMeasures;
};
