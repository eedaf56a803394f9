#pragma once

#include "printing/PrintChunks.h"
#include "printing/pLineClass.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>

class CanvasControl;
class QButtonGroup;
class QKeyEvent;
class QResizeEvent;
class QCheckBox;
class QLabel;
class QPainter;
class QPrinter;
class QPushButton;
class QScrollBar;
class QToolButton;
class PrintLinesAhead;

// The print engine: it lays the print text out into pages of lines of style
// runs, draws them into the preview picture or onto the printer, and is the
// print preview window. Arrays are 1-based; element 0 stays unused. The
// page model holds where each page begins in the text broken into lines;
// the lines of a page are built again when it is drawn.
class PrintDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PrintDialog(QWidget* parent = nullptr);
    ~PrintDialog() override;

    // The shared engine, made on first use; a print command releases it when
    // done. The preview opens centred on the owner's window.
    static PrintDialog* instance(QWidget* owner = nullptr);
    static void releaseInstance();

    // Style bank: one entry per style run of the print text.
    QList<bool> STBold{false}, STItalic{false}, STUnderline{false};
    QList<QString> STFont{QString()};
    QList<int> STSize{0};
    QList<QColor> STColor{QColor(Qt::black)};
    QList<int> STStartChar{0};

    int leftMargin = 0, topMargin = 0, rightMargin = 0, bottomMargin = 0;
    int pageWidth = 0, pageHeight = 0;

    QList<pLineClass> pages{pLineClass()};
    int currentPage = 0;
    int currentLine = 0;
    int currentSnippet = 0;
    int totalPages = 0;
    int x = 0, y = 0;
    QImage p; // the preview's page picture, printer page size in points
    QList<QString> sectionList{QString()};
    // The names the section markers of the print text stand for, in order.
    QStringList sectionNames;
    QString defaultSection;
    int theSectionNumber = 0;
    int progValue = 0;
    bool doProgress = false;

    CanvasControl* Preview = nullptr;
    QScrollBar* vertScrollBar = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* closeWindowButton = nullptr;
    QScrollBar* horzScrollBar = nullptr;
    QLabel* LabelPage = nullptr;
    QCheckBox* CheckHeader = nullptr;
    QCheckBox* CheckFooter = nullptr;
    QList<QToolButton*> navCanvas; // first, previous, next and last page, by index

    // How the preview shows the page: at one pixel a point, or fitted.
    enum class Zoom { ActualSize, FitWidth, FitPage };
    Zoom zoom() const { return m_zoom; }
    void setZoom(Zoom zoom);
    // Pixels of the preview for each point of the page.
    double zoomFactor() const;

    // Preview window
    void Preview_Paint(QPainter& g);
    void vertScrollBar_ValueChanged();
    void printButton_Action();
    void closeWindowButton_Action();
    void horzScrollBar_ValueChanged();
    void CheckHeader_Action();
    void CheckFooter_Action();
    void navCanvas_MouseUp(int index);
    bool Event_KeyDown(int key);
    void Event_Resized();
    void nextPage();
    void previousPage();

    // Print job: sets the geometry and builds the preview, or prints directly.
    // Answers false when the engine closed itself for want of a page picture.
    bool Event_Open();
    // One pass of a direct print over the pages, laying each out on the
    // printer's metrics when no pass before did: the counting pass (draw
    // false) counts them, the drawing pass draws those in the page range.
    void printDoc(QPainter& g, bool draw);
    bool needTwoLoops() const;
    bool withinPageRange(int page) const;

    // Page model
    void addPage();
    void addLine();
    void addSnippet(const PrintLineBreaks::Piece& piece);
    void buildStyleBank2();
    int getMaxPointSize(std::span<const PrintLineBreaks::Piece> line) const;
    static int myStringWidth(const QPainter& g, QStringView s);
    static void setStyle(QPainter& g, bool bold, const QColor& color, bool italic,
                         const QString& font, int size, bool underline);

    // Line wrapping
    QString wrapText(const QPainter& g, QStringView s) const;
    static qsizetype overflowAt(const QPainter& g, QStringView s, int room, int* reached = nullptr);

    // Pagination: buildDoc lays out every page; the preview lays out the
    // pages it shows first and the rest while the user reads.
    void buildDoc();
    void buildFirstPages();
    bool isLaidOut() const { return m_laidOut; }
    // Lays out the rest of the text now, with the progress window when long.
    void finishLayout();

    // The lines of a laid-out page, built from the page model, from chunks
    // broken here or from `chunkOf`.
    using ChunkSource = std::function<const PrintChunks::Broken&(int chunk)>;
    PrintPageLines linesOf(int page);
    PrintPageLines linesOf(int page, const ChunkSource& chunkOf) const;

    // Drawing. drawLine leaves the pen at the start of the line's last run.
    void drawLine(QPainter& g, std::span<const PrintLineBreaks::Piece> line);
    void drawLine(QPainter& g, std::span<const PrintLineBreaks::Piece> line, QPoint& pen) const;
    void displayPage(QPainter& g, int page);
    void drawHeader(QPainter& g, int page);
    void drawFooter(QPainter& g, int page);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    QWidget* createPageArea();
    QLayout* createControlRow();
    void placeWindow(const QSize& page);
    void paintPage(QPainter& g, int page);
    void renderView();
    void showPage(int page);
    struct LayoutCursor;
    void beginLayout(QPainter& g);
    bool layoutSegments(bool yield, const std::function<bool()>& enough);
    qsizetype layoutPosition();
    const PrintChunks::Broken& drawnChunk(int chunk);
    void drawInTurn(int page);
    void layoutRuns(QPainter& g);
    void startPaging();
    void startSteppedLayout(QPainter& g);
    int continueLayout(const std::function<bool()>& enough);
    void stepLayout(const std::function<bool()>& enough);
    void layOutThrough(int page);
    void layoutEnded();
    void showPageLabel(int page);
    void placePiece(const PrintLineBreaks::Piece& piece);
    void nextSection();
    void pageBreak();
    void startProgress(const QString& title);
    void printPage(QPainter& g, int page);
    void printToPdf(QPrinter& printer);
    static bool beginOnPrinter(QPainter& g, QPrinter& printer, QWidget* parent);
    // Draws sheets first to last (0-based), starting a new one between two;
    // stops when `next` answers false.
    using DrawSheets =
        std::function<void(QPainter& g, int first, int last, const std::function<bool()>& next)>;
    void printSheetsToPdf(QPrinter& printer, int sheets, const DrawSheets& draw);
    void drawPrintedPage(QPainter& g, int page, const ChunkSource& chunkOf) const;
    void setRunStyle(QPainter& g, int run) const;
    std::shared_ptr<const PrintChunks> chunksOf(QPainter& g) const;
    void endLine();
    void checkPage();
    void stepProgress(const QString& label);
    void drawHeadFoot(QPainter& g, int page, bool header);
    void drawHeadFoot(QPainter& g, int page, bool header, const QString& section,
                      QPoint& pen) const;

    // The direct print: whether the sheet at hand holds a page yet.
    bool m_sheetUsed = false;
    // Pages laid out since the progress window last showed, and when that was.
    int m_progressSteps = 0;
    qint64 m_progressShownAt = -1;
    // The print text of the layout in chunks that break into lines alike
    // whenever they are broken; while a layout runs, its walk through them
    // with the lines broken ahead, the next segment to lay out, where it
    // goes and how tall the line is so far.
    std::shared_ptr<const PrintChunks> m_chunks;
    std::unique_ptr<PrintLinesAhead> m_ahead;
    int m_nextSegment = 0;
    PrintPagePosition m_place;
    int m_lineHeight = 0;
    // Chunks broken again for the pages drawn: a walk while every page is
    // drawn in turn, else the last few broken here.
    std::unique_ptr<PrintLinesAhead> m_drawAhead;
    QList<std::pair<int, std::shared_ptr<const PrintChunks::Broken>>> m_drawnChunks;
    std::unique_ptr<PrintChunks::Measures> m_drawMeasures;
    // The chunks as the layout broke them, kept while the layout runs when
    // asked, for the parts of a PDF print: those a worker thread cannot break
    // again, for want of copies of their fonts; the others stay empty.
    bool m_keepChunks = false;
    QList<PrintChunks::Broken> m_laidOutChunks;
    // A layout run in steps, by the preview and the direct print: the pen,
    // page and section it stands at, kept apart from the page drawn; the
    // pages complete so far, and the section in force at the end.
    std::unique_ptr<LayoutCursor> m_cursor;
    int m_completePages = 0;
    QString m_lastSection;
    bool m_laidOut = true;
    bool m_stepping = false;
    // The window the preview opens over.
    QPointer<QWidget> m_owner;
    // The page on view as the preview shows it, at its zoom and the screen's
    // pixel ratio; redrawn when stale.
    Zoom m_zoom = Zoom::ActualSize;
    QButtonGroup* m_zoomButtons = nullptr;
    QImage m_view;
    bool m_viewStale = true;
};
