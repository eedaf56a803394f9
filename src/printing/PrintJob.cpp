#include "printing/PrintJob.h"

#include "document/MarginClass.h"
#include "framework/Seams.h"
#include "framework/StyledText.h"
#include "printing/PrintGlobals.h"
#include "printing/PrintHeadFoot.h"
#include "printing/PrintLayout.h"
#include "printing/PrintPageDrawing.h"
#include "printing/PrintPdfParts.h"
#include "settings/GlobalsModuleSettings.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QThread>
#include <QWidget>

#include <memory>
#include <utility>

namespace {

// A part for about this much print text, up to the cores there are: fewer
// characters would spend more on threads and the join than they save.
constexpr qsizetype kPartChars = 100000;
constexpr int kMostParts = 8;

int partsFor(qsizetype chars)
{
    const int most = qMax(1, qMin(kMostParts, QThread::idealThreadCount()));
    return int(qBound<qsizetype>(1, chars / kPartChars, qsizetype(most)));
}

// Ends the print text with a line end. One style over the whole text is the
// same styled form of the longer text: kept on the old text, it would hold
// a second copy of the whole text for the length of the job.
void appendLineEnd()
{
    QString& text = PrintGlobals::gTheText;
    std::shared_ptr<StyledText>& styled = PrintGlobals::gTheStyledText;
    if (!styled || styled->StyleRunCount() != 1 || styled->Text().constData() != text.constData()) {
        text += QChar(13);
        return;
    }
    // Let go of the styled form first, so the text grows in place.
    const TextStyle style = styled->styleRun(0).style;
    styled.reset();
    text += QChar(13);
    styled = std::make_shared<StyledText>(text, style);
}

// The chunks one part draws from, on its thread: broken again in turn
// where its thread can have the fonts, else as the layout kept them.
class PartChunks
{
public:
    PartChunks(const PrintChunks& chunks, const QList<PrintChunks::Broken>& kept, bool onWorker)
        : m_chunks(chunks), m_kept(kept), m_measures(chunks, onWorker)
    {
    }

    const PrintChunks::Broken& chunk(int chunk)
    {
        if (!m_chunks.forWorkers(chunk))
            return m_kept.at(chunk);
        if (chunk != m_number) {
            m_broken = m_chunks.broken(chunk, m_measures);
            m_number = chunk;
        }
        return m_broken;
    }

private:
    const PrintChunks& m_chunks;
    const QList<PrintChunks::Broken>& m_kept;
    PrintChunks::Measures m_measures;
    int m_number = -1;
    PrintChunks::Broken m_broken;
};

void sayNotWritten(const QPrinter& printer, const QString& error, QWidget* owner)
{
    Seams::MsgBox(QStringLiteral("The file \"%1\" could not be written: %2")
                      .arg(QFileInfo(printer.outputFileName()).fileName(), error),
                  owner);
}

} // namespace

PrintJob::PrintJob(PrintLayout& layout, PrintPageDrawing& drawing)
    : m_layout(layout), m_drawing(drawing)
{
}

QSize PrintJob::setUp()
{
    appendLineEnd();
    const MarginClass& margins = *GlobalsModule::gPrintMargins;
    m_layout.leftMargin = int(margins.left);
    m_layout.rightMargin = int(margins.right);
    m_layout.topMargin = int(margins.top);
    m_layout.bottomMargin = int(margins.bottom);
    m_layout.theSectionNumber = 0;
    m_layout.defaultSection = m_layout.sectionNames.value(0);
    QPrinter& printer = *GlobalsModule::printer;
    printer.setFullPage(true);
    const QSize page = printer.pageLayout().fullRectPoints().size();
    m_layout.pageWidth = page.width() - m_layout.leftMargin - m_layout.rightMargin;
    m_layout.pageHeight = page.height() - m_layout.topMargin - m_layout.bottomMargin;
    return page;
}

void PrintJob::printDirect(QWidget* owner)
{
    QPrinter& printer = *GlobalsModule::printer;
    if (!Seams::printDialog(&printer, owner ? owner->window() : nullptr))
        return;
    if (PrintPdfParts::suits(printer)) {
        printToPdf(printer, owner);
        return;
    }
    QPainter g;
    if (!beginOnPrinter(g, printer, owner))
        return;
    // Laid out once on the printer's metrics: the counting pass, when the
    // total shows, leaves the pages for the drawing pass.
    m_layout.startSteppedLayout(g);
    if (needTwoLoops())
        printDoc(g, false);
    printDoc(g, true);
    g.end();
}

// The painter on the printer, in points; a job the printer cannot start
// is said so.
bool PrintJob::beginOnPrinter(QPainter& g, QPrinter& printer, QWidget* owner)
{
    if (g.begin(&printer)) {
        g.scale(printer.resolution() / 72.0, printer.resolution() / 72.0);
        return true;
    }
    const QString name = printer.printerName();
    Seams::MsgBox(
        name.isEmpty()
            ? QStringLiteral("The printer could not start the print job.")
            : QStringLiteral("The printer \"%1\" could not start the print job.").arg(name),
        owner);
    return false;
}

bool PrintJob::needTwoLoops() const
{
    return (PrintHeadFoot::textOf(0).contains(QStringLiteral("##")) && GlobalsModule::gUseHeader) ||
           (PrintHeadFoot::textOf(1).contains(QStringLiteral("##")) && GlobalsModule::gUseFooter);
}

bool PrintJob::withinPageRange(int page) const
{
    const QPrinter* printer = GlobalsModule::printer.get();
    if (!printer || printer->fromPage() == 0)
        return true;
    return page >= printer->fromPage() && page <= printer->toPage();
}

void PrintJob::printDoc(QPainter& g, bool draw)
{
    m_layout.progValue = 0;
    m_layout.startProgress(QStringLiteral("Building pages..."), PrintGlobals::gTheText.size());
    m_sheetUsed = false;
    for (int page = 1;; ++page) {
        if (!m_layout.isLaidOut() && m_layout.completePages() < page)
            m_layout.continueLayout([this, page] { return m_layout.currentPage > page; });
        if (page > m_layout.completePages())
            break;
        if (draw)
            printPage(g, page);
        if (m_layout.doProgress)
            m_layout.stepProgress(QString());
    }
    m_drawing.endDrawingInTurn();
    m_layout.stopProgress();
    if (!draw)
        m_layout.totalPages = m_layout.completePages();
}

// A page of the direct print on a sheet of its own, when it is in the page
// range.
void PrintJob::printPage(QPainter& g, int page)
{
    if (!withinPageRange(page))
        return;
    m_drawing.drawInTurn(page);
    if (std::exchange(m_sheetUsed, true))
        if (auto* printer = dynamic_cast<QPrinter*>(g.device()))
            printer->newPage();
    m_drawing.drawPrintedPage(g, page, [this](int chunk) -> const PrintChunks::Broken& {
        return m_drawing.drawnChunk(chunk);
    });
}

// The direct print into a PDF file: laid out on the painter of the file's
// first part, then drawn in parts at once, each on a thread of its own.
void PrintJob::printToPdf(QPrinter& printer, QWidget* owner)
{
    const int parts = partsFor(PrintGlobals::gTheText.size());
    PrintPdfParts job(printer, parts > 1);
    if (QPainter* g = job.begin()) {
        // Each part breaks its chunks again as it goes, as a print on paper
        // does, which holds less than keeping the layout's; the layout keeps
        // only those a worker thread cannot break.
        const bool inParts = job.inParts();
        m_layout.startSteppedLayout(*g, inParts);
        printDoc(*g, false);
        QList<PrintChunks::Broken> kept = m_layout.takeLaidOutChunks();
        QList<int> drawn;
        for (int page = 1; page <= m_layout.totalPages; ++page)
            if (withinPageRange(page))
                drawn.append(page);
        if (!inParts && !drawn.isEmpty())
            m_drawing.drawInTurn(drawn.first());
        // The fonts of the chunks are those of the layout's thread.
        const QThread* layoutThread = QThread::currentThread();
        const auto drawPart = [this, &drawn, &kept, inParts,
                               layoutThread](QPainter& g, int first, int last,
                                             const std::function<bool()>& next) {
            std::unique_ptr<PartChunks> own;
            if (inParts)
                own = std::make_unique<PartChunks>(*m_layout.chunks(), kept,
                                                   QThread::currentThread() != layoutThread);
            const PrintPageDrawing::ChunkSource chunkOf =
                [this, &own](int chunk) -> const PrintChunks::Broken& {
                return own ? own->chunk(chunk) : m_drawing.drawnChunk(chunk);
            };
            for (int index = first; index <= last; ++index) {
                if (index > first)
                    static_cast<QPagedPaintDevice*>(g.device())->newPage();
                m_drawing.drawPrintedPage(g, drawn[index], chunkOf);
                if (!next())
                    return;
            }
        };
        m_layout.startProgress(QStringLiteral("Building pages..."), PrintGlobals::gTheText.size());
        int shown = 0;
        const auto progress = [this, &shown](int done) {
            for (; m_layout.doProgress && shown < done; ++shown)
                m_layout.stepProgress(QString());
        };
        bool written = job.draw(int(drawn.size()), parts, drawPart, progress);
        // The join reuses the memory the drawing held.
        m_drawing.endDrawingInTurn();
        kept.clear();
        written = written && job.finish();
        m_layout.stopProgress();
        if (written)
            return;
    }
    sayNotWritten(printer, job.error(), owner);
}

void PrintJob::printSheets(QPrinter& printer, int sheets, const DrawSheets& draw, QWidget* owner)
{
    if (PrintPdfParts::suits(printer)) {
        PrintPdfParts job(printer, false);
        if (!job.write(sheets, 1, draw, [](int) {}))
            sayNotWritten(printer, job.error(), owner);
        return;
    }
    QPainter g;
    if (beginOnPrinter(g, printer, owner)) {
        draw(g, 0, sheets - 1, [] { return true; });
        g.end();
    }
}
