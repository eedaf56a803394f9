#pragma once

#include <QSize>

#include <functional>

class PrintLayout;
class PrintPageDrawing;
class QPainter;
class QPrinter;
class QWidget;

// A print job on the print text with the settings' margins, printer, header
// and footer: it sets the layout up for the printer's page, and prints
// directly, laying out on the printer's own metrics, onto paper or into a
// PDF file drawn in parts at once.
class PrintJob
{
public:
    PrintJob(PrintLayout& layout, PrintPageDrawing& drawing);

    // Ends the print text with a line end and gives the layout the margins,
    // the first section and the printer's page less the margins; answers the
    // page size in points.
    QSize setUp();
    // Asks for the printer and prints every page of the range it gives;
    // messages go over `owner`.
    void printDirect(QWidget* owner);
    // One pass of a direct print over the pages, laying each out when no
    // pass before did: the counting pass (draw false) counts them, the
    // drawing pass draws those in the page range.
    void printDoc(QPainter& g, bool draw);
    bool needTwoLoops() const;
    bool withinPageRange(int page) const;

    // Draws sheets first to last (0-based), starting a new one between two;
    // stops when `next` answers false.
    using DrawSheets =
        std::function<void(QPainter& g, int first, int last, const std::function<bool()>& next)>;
    // Prints sheets drawn in turn on this thread: into the printer's PDF
    // file, replaced only once the new one is whole, or onto paper.
    void printSheets(QPrinter& printer, int sheets, const DrawSheets& draw, QWidget* owner);

private:
    void printPage(QPainter& g, int page);
    void printToPdf(QPrinter& printer, QWidget* owner);
    static bool beginOnPrinter(QPainter& g, QPrinter& printer, QWidget* owner);

    PrintLayout& m_layout;
    PrintPageDrawing& m_drawing;
    // The direct print: whether the sheet at hand holds a page yet.
    bool m_sheetUsed = false;
};
