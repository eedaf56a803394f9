#pragma once

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QTemporaryDir;
class ReplacingFile;

// A print job into a PDF file, written in parts at once: each part a PDF of
// its own drawn on a thread of its own (the first on the GUI thread), the
// parts then joined in order into the file the printer names. That file is
// replaced whole (ReplacingFile): a job that fails leaves what was there. A
// job in grey or as PDF/A is drawn in one part through the printer itself,
// into a temporary file copied into the new file once it is whole.
class PrintPdfParts
{
public:
    // Draws the job's pages first to last (0-based) with the painter, in
    // points, starting a new sheet between two; calls `next` after each page
    // and stops when it answers false. Runs on the part's thread.
    using DrawPart =
        std::function<void(QPainter& g, int first, int last, const std::function<bool()>& next)>;

    // Whether the printer's job can go this way: into a PDF file.
    static bool suits(const QPrinter& printer);

    // A job on the printer's sheets, into its file; `inParts` false writes
    // the one part straight into the new file. The printer draws a grey
    // or PDF/A job and keeps its settings.
    PrintPdfParts(QPrinter& printer, bool inParts);
    ~PrintPdfParts();

    // Opens the first part: its painter, in points, is the one the layout
    // measures with. Null when the part could not be opened; see error().
    QPainter* begin();
    // Draws `pages` pages in up to `parts` parts (one unless the job is in
    // parts) and puts them into the file. `progress` hears on the GUI thread
    // how many pages are drawn so far.
    bool write(int pages, int parts, const DrawPart& draw,
               const std::function<void(int)>& progress);
    // The two steps of write, for a caller that lets go of what the pages
    // were drawn from before they go into the file.
    bool draw(int pages, int parts, const DrawPart& draw, const std::function<void(int)>& progress);
    bool finish();
    // Whether the pages go in more than one part.
    bool inParts() const { return m_inParts; }
    // What went wrong, for a message.
    const QString& error() const { return m_error; }

private:
    struct Part;

    std::unique_ptr<Part> openPart(int number) const;
    void openOnPrinter(Part& part) const;
    bool copyPrinted(const QString& printed, ReplacingFile& saved);
    bool drawParts(int pages, int parts, const DrawPart& draw,
                   const std::function<void(int)>& progress);
    bool joinParts();

    QPageLayout m_layout;
    int m_resolution = 0;
    QString m_creator;
    QString m_title;
    QPagedPaintDevice::PdfVersion m_version = QPagedPaintDevice::PdfVersion_1_4;
    QString m_file;
    bool m_inParts = false;
    QPrinter* m_printer = nullptr; // draws the job in grey or as PDF/A
    std::unique_ptr<QTemporaryDir> m_folder;
    std::vector<std::unique_ptr<Part>> m_parts; // the first opened by begin()
    QString m_error;
};
