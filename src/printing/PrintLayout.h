#pragma once

#include "printing/PrintChunks.h"
#include "printing/PrintStyleBank.h"
#include "printing/pLineClass.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPainter;
class PrintLinesAhead;

// The pagination of the print text: it lays the text out into pages of
// lines of style runs, at once or in steps, on the fonts of the painter it
// measures with. Arrays are 1-based; element 0 stays unused. The page model
// holds where each page begins in the text broken into lines; the lines of a
// page are built again when it is drawn.
class PrintLayout
{
public:
    // The preview's page pictures: its layout measures on their fonts.
    static constexpr QImage::Format kPictureFormat = QImage::Format_RGB16;

    PrintLayout();
    ~PrintLayout();

    // The page geometry in points: the margins, and the text area between them.
    int leftMargin = 0, topMargin = 0, rightMargin = 0, bottomMargin = 0;
    int pageWidth = 0, pageHeight = 0;

    PrintStyleBank styles;

    QList<pLineClass> pages{pLineClass()};
    // By page: the section in force when the page began.
    QList<QString> sectionList{QString()};
    // The names the section markers of the print text stand for, in order.
    QStringList sectionNames;
    // The section in force where the layout stands; at its end, the last.
    QString defaultSection;
    int theSectionNumber = 0;
    // The page being filled, its line and run, and the pen: where the
    // layout stands. A whole layout leaves currentPage at 1.
    int currentPage = 0;
    int currentLine = 0;
    int currentSnippet = 0;
    int totalPages = 0;
    int x = 0, y = 0;
    int progValue = 0;
    bool doProgress = false;

    void addPage();
    void addLine();
    void addSnippet(const PrintLineBreaks::Piece& piece);

    // The part of s that goes on the current line, followed by a line end,
    // in the painter's font.
    QString wrapText(const QPainter& g, QStringView s) const;

    // Lays out the whole text, giving the event loop a turn after each run.
    void buildDoc();
    // A layout from the first page, taken on by continueLayout: on the
    // painter's fonts, or on those of the preview's pictures. Keeping the
    // chunks keeps those a worker thread cannot break again as the layout
    // broke them, for takeLaidOutChunks.
    void startSteppedLayout(QPainter& g, bool keepChunks = false);
    void startPreviewLayout();
    // Lays out until `enough` answers true or the text ends; answers how
    // many pages are complete: all of them once the text has ended.
    int continueLayout(const std::function<bool()>& enough);
    bool isLaidOut() const { return m_laidOut; }
    int completePages() const { return m_completePages; }
    // Where in the print text the layout goes on.
    qsizetype layoutPosition();

    // The progress window over a layout or print of this many characters,
    // shown only when they are many; it counts a step at most every 50 ms.
    void startProgress(const QString& title, qsizetype chars);
    void stepProgress(const QString& label);
    void stopProgress();

    // The lines of a laid-out page, from chunks broken by `chunkOf`.
    using ChunkSource = std::function<const PrintChunks::Broken&(int chunk)>;
    PrintPageLines linesOf(int page, const ChunkSource& chunkOf) const;
    // The print text of the last layout in chunks that break into lines alike
    // whenever they are broken.
    const std::shared_ptr<const PrintChunks>& chunks() const { return m_chunks; }
    QList<PrintChunks::Broken> takeLaidOutChunks();

private:
    void startPaging();
    void beginLayout(QPainter& g, bool keepChunks);
    bool layoutSegments(bool yield, const std::function<bool()>& enough);
    std::shared_ptr<const PrintChunks> chunksOf(QPainter& g) const;
    void placePiece(const PrintLineBreaks::Piece& piece);
    void nextSection();
    void endLine();
    void checkPage();
    void pageBreak();

    // Pages laid out since the progress window last showed, and when that was.
    int m_progressSteps = 0;
    qint64 m_progressShownAt = -1;
    // While a layout runs: its walk through the chunks with the lines broken
    // ahead, the next segment to lay out, where it goes and how tall the
    // line is so far.
    std::shared_ptr<const PrintChunks> m_chunks;
    std::unique_ptr<PrintLinesAhead> m_ahead;
    int m_nextSegment = 0;
    PrintPagePosition m_place;
    int m_lineHeight = 0;
    // The chunks as the layout broke them, when kept: those a worker thread
    // cannot break again, for want of copies of their fonts; the others
    // stay empty.
    bool m_keepChunks = false;
    QList<PrintChunks::Broken> m_laidOutChunks;
    int m_completePages = 0;
    bool m_laidOut = true;
};
