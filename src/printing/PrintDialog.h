#pragma once

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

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
class PrintRehearsal;
class pLineClass;

namespace PrintLineBreaks {
struct Segment;
}

// The print engine: it lays the print text out into pages of lines of style
// runs, draws them into the preview picture or onto the printer, and is the
// print preview window. Arrays are 1-based; element 0 stays unused.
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

    QList<std::shared_ptr<pLineClass>> pages{nullptr};
    int currentPage = 0;
    int currentLine = 0;
    int currentSnippet = 0;
    int totalPages = 0;
    int x = 0, y = 0;
    QImage p; // the preview's page picture, printer page size in points
    QList<QString> sectionList{QString()};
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
    void printDoc(QPainter& g, bool draw);
    bool needTwoLoops() const;
    bool withinPageRange(int page) const;

    // Page model
    void addPage();
    void addLine();
    void addSnippet(bool bold, const QColor& color, bool italic, const QString& font, int size,
                    bool underline, const QString& text);
    void buildStyleBank2();
    int getMaxPointSize(int page, int line) const;
    static int myStringWidth(const QPainter& g, const QString& s);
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

    // Drawing
    void drawLine(QPainter& g, int page, int line);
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
    bool layoutSegments(QPainter& g, bool yield, const std::function<bool()>& enough);
    void layoutRuns(QPainter& g);
    void startPaging();
    void stepLayout(const std::function<bool()>& enough);
    void layOutThrough(int page);
    void layoutEnded();
    void showPageLabel(int page);
    void pageBreak();
    void directHeadFoot(bool header);
    void printerNewPage();
    void setRunStyle(QPainter& g, int run) const;
    void layoutSegment(QPainter& g, int run, QString t);
    std::unique_ptr<PrintRehearsal>
    rehearsal(QPainter& g, const QList<PrintLineBreaks::Segment>& segments) const;
    qsizetype layoutOverflowAt(const QPainter& g, QStringView s, int room, int* reached) const;
    int layoutWidth(const QPainter& g, QStringView s) const;
    int startMarkers(QString& stretch);
    void endLine();
    void checkPage();
    void stepProgress(const QString& label);
    void drawHeadFoot(QPainter& g, int page, bool header);

    struct SegmentPlacer;

    // The direct print pass: the printer's painter, whether it draws, the page
    // being laid out, and whether the sheet at hand holds anything yet.
    QPainter* m_g = nullptr;
    bool m_direct = false;
    bool m_draw = false;
    int m_pageCounter = 0;
    bool m_pageBegun = false;
    bool m_sheetUsed = false;
    // Pages laid out since the progress window last showed, and when that was.
    int m_progressSteps = 0;
    qint64 m_progressShownAt = -1;
    // The layout's rehearsal on worker threads, while a layout runs, and the
    // segments still to lay out.
    std::unique_ptr<PrintRehearsal> m_rehearsal;
    QList<PrintLineBreaks::Segment> m_segments;
    int m_nextSegment = 0;
    // The preview's layout between its steps: the pen and page it stands at,
    // kept apart from the page on view, and the picture whose painter
    // carries its fonts.
    std::unique_ptr<LayoutCursor> m_cursor;
    QImage m_layoutCanvas;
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
