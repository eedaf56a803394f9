#pragma once

#include "printing/PrintJob.h"
#include "printing/PrintLayout.h"
#include "printing/PrintPageDrawing.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPointer>

#include <functional>

class CanvasControl;
class QButtonGroup;
class QKeyEvent;
class QResizeEvent;
class QCheckBox;
class QLabel;
class QPainter;
class QPushButton;
class QScrollBar;
class QToolButton;

// The print preview window: it shows the pages the print layout makes, one
// at a time, lays the text out while the user reads, pages, scrolls and
// zooms, and prints its pages. Opened hidden, it runs a direct print.
class PrintDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PrintDialog(QWidget* parent = nullptr);
    ~PrintDialog() override;

    // The shared window, made on first use; a print command releases it when
    // done. The preview opens centred on the owner's window.
    static PrintDialog* instance(QWidget* owner = nullptr);
    static void releaseInstance();

    // The layout of the job: the text the preview shows and prints.
    PrintLayout& printLayout() { return m_layout; }
    const PrintLayout& printLayout() const { return m_layout; }

    int currentPage = 0; // the page on view
    QImage p;            // the page on view, printer page size in points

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

    // Sets the job up and builds the preview, or prints directly. Answers
    // false when the window closed itself for want of a page picture.
    bool Event_Open();
    // Draws the page into the picture or onto the printer, as the check
    // boxes have its header and footer, and shows it.
    void displayPage(QPainter& g, int page);

    // The preview lays out the pages it shows first and the rest while the
    // user reads.
    void buildFirstPages();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    QWidget* createPageArea();
    QLayout* createControlRow();
    void placeWindow(const QSize& page);
    void renderView();
    void showPage(int page);
    void showPageLabel(int page);
    void stepLayout(const std::function<bool()>& enough);
    void layOutThrough(int page);
    // Lays out the rest of the text now, with the progress window when long.
    void finishLayout();

    PrintLayout m_layout;
    PrintPageDrawing m_drawing{m_layout};
    PrintJob m_job{m_layout, m_drawing};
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
