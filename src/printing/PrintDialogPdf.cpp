#include "printing/PrintDialog.h"

#include "app/progressWindow.h"
#include "framework/Seams.h"
#include "printing/PrintGlobals.h"
#include "printing/PrintPdfParts.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QThread>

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

} // namespace

// The direct print into a PDF file: laid out on the painter of the file's
// first part, then drawn in parts at once, each on a thread of its own.
void PrintDialog::printToPdf(QPrinter& printer)
{
    const int parts = partsFor(PrintGlobals::gTheText.size());
    PrintPdfParts job(printer, parts > 1);
    if (QPainter* g = job.begin()) {
        startPaging();
        m_keepChunks = true;
        startSteppedLayout(*g);
        printDoc(*g, false);
        m_keepChunks = false;
        QList<int> drawn;
        for (int page = 1; page <= totalPages; ++page)
            if (withinPageRange(page))
                drawn.append(page);
        // The parts draw from the chunks as the layout broke them: nothing
        // is measured again, and no thread changes what they share.
        const ChunkSource chunkOf = [this](int chunk) -> const PrintChunks::Broken& {
            return m_laidOutChunks.at(chunk);
        };
        const auto drawPart = [this, &drawn, &chunkOf](QPainter& g, int first, int last,
                                                       const std::function<bool()>& next) {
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
        const bool written = job.write(int(drawn.size()), parts, drawPart, progress);
        if (doProgress)
            progressWindow()->stopProgress();
        doProgress = false;
        if (written)
            return;
    }
    Seams::MsgBox(QStringLiteral("The file \"%1\" could not be written: %2")
                      .arg(QFileInfo(printer.outputFileName()).fileName(), job.error()),
                  m_owner);
}
