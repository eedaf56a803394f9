#include "printing/PrintDialog.h"

#include "framework/ProgressSink.h"
#include "framework/Seams.h"
#include "printing/PrintGlobals.h"
#include "printing/PrintLinesAhead.h"
#include "printing/PrintPdfParts.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QThread>

#include <memory>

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

void sayNotWritten(const QPrinter& printer, const QString& error, QWidget* parent)
{
    Seams::MsgBox(QStringLiteral("The file \"%1\" could not be written: %2")
                      .arg(QFileInfo(printer.outputFileName()).fileName(), error),
                  parent);
}

} // namespace

// The direct print into a PDF file: laid out on the painter of the file's
// first part, then drawn in parts at once, each on a thread of its own.
void PrintDialog::printToPdf(QPrinter& printer)
{
    const int parts = partsFor(PrintGlobals::gTheText.size());
    PrintPdfParts job(printer, parts > 1);
    if (QPainter* g = job.begin()) {
        // Each part breaks its chunks again as it goes, as a print on paper
        // does, which holds less than keeping the layout's; the layout keeps
        // only those a worker thread cannot break.
        const bool inParts = job.inParts();
        startPaging();
        m_keepChunks = inParts;
        startSteppedLayout(*g);
        printDoc(*g, false);
        m_keepChunks = false;
        QList<int> drawn;
        for (int page = 1; page <= totalPages; ++page)
            if (withinPageRange(page))
                drawn.append(page);
        if (!inParts && !drawn.isEmpty())
            drawInTurn(drawn.first());
        const auto drawPart = [this, &drawn, inParts](QPainter& g, int first, int last,
                                                      const std::function<bool()>& next) {
            std::unique_ptr<PartChunks> own;
            if (inParts)
                own = std::make_unique<PartChunks>(*m_chunks, m_laidOutChunks,
                                                   QThread::currentThread() != thread());
            const ChunkSource chunkOf = [this, &own](int chunk) -> const PrintChunks::Broken& {
                return own ? own->chunk(chunk) : drawnChunk(chunk);
            };
            for (int index = first; index <= last; ++index) {
                if (index > first)
                    static_cast<QPagedPaintDevice*>(g.device())->newPage();
                drawPrintedPage(g, drawn[index], chunkOf);
                if (!next())
                    return;
            }
        };
        if (PrintGlobals::gTheText.size() > 24000)
            startProgress(QStringLiteral("Building pages..."));
        int shown = 0;
        const auto progress = [this, &shown](int done) {
            for (; doProgress && shown < done; ++shown)
                stepProgress(QString());
        };
        bool written = job.draw(int(drawn.size()), parts, drawPart, progress);
        // The join reuses the memory the drawing held.
        m_drawAhead.reset();
        m_laidOutChunks.clear();
        written = written && job.finish();
        if (doProgress)
            ProgressSink::current().stopProgress();
        doProgress = false;
        if (written)
            return;
    }
    sayNotWritten(printer, job.error(), m_owner);
}

// Sheets drawn in turn on this thread into the printer's PDF file, behind a
// save file as the direct print writes it.
void PrintDialog::printSheetsToPdf(QPrinter& printer, int sheets, const DrawSheets& draw)
{
    PrintPdfParts job(printer, false);
    if (!job.write(sheets, 1, draw, [](int) {}))
        sayNotWritten(printer, job.error(), this);
}
