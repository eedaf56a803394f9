#include "printing/PrintPdfParts.h"

#include "printing/PdfJoin.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <atomic>
#include <exception>

struct PrintPdfParts::Part
{
    QString path; // its own file; empty for the one part written behind the save file
    std::unique_ptr<QFileDevice> file;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    QString error;

    // Ends the part's PDF: a failed write shows on the file.
    void close()
    {
        if (painter.isActive() && !painter.end() && error.isEmpty())
            error = QStringLiteral("the PDF could not be finished");
        writer.reset();
        // A write cut short, as on a full disk, names no reason of its own.
        if (!path.isEmpty() && file && (!file->flush() || file->error() != QFileDevice::NoError))
            if (error.isEmpty())
                error =
                    QStringLiteral("its pages could not be written in full to the "
                                   "temporary folder %1 (%2)")
                        .arg(QDir::toNativeSeparators(QFileInfo(path).path()), file->errorString());
    }
};

bool PrintPdfParts::suits(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
           printer.colorMode() == QPrinter::Color &&
           printer.pdfVersion() != QPagedPaintDevice::PdfVersion_A1b;
}

PrintPdfParts::PrintPdfParts(const QPrinter& printer, bool inParts)
    : m_layout(printer.pageLayout()), m_resolution(printer.resolution()),
      m_creator(printer.creator()), m_title(printer.docName()), m_version(printer.pdfVersion()),
      m_file(printer.outputFileName()), m_inParts(inParts)
{
}

PrintPdfParts::~PrintPdfParts() = default;

QPainter* PrintPdfParts::begin()
{
    if (m_inParts) {
        m_folder = std::make_unique<QTemporaryDir>(
            QDir::temp().filePath(QStringLiteral("quillet-print-XXXXXX")));
        if (!m_folder->isValid()) {
            m_error = m_folder->errorString();
            return nullptr;
        }
    }
    m_parts.push_back(openPart(0));
    m_error = m_parts.front()->error;
    return m_error.isEmpty() ? &m_parts.front()->painter : nullptr;
}

// A part's PDF, open for drawing in points, on the calling thread: its
// writer and file belong to that thread.
std::unique_ptr<PrintPdfParts::Part> PrintPdfParts::openPart(int number) const
{
    auto part = std::make_unique<Part>();
    if (m_inParts) {
        part->path = m_folder->filePath(QStringLiteral("part-%1.pdf").arg(number));
        part->file = std::make_unique<QFile>(part->path);
    } else {
        part->file = std::make_unique<QSaveFile>(m_file);
    }
    if (!part->file->open(QIODevice::WriteOnly)) {
        part->error = part->file->errorString();
        return part;
    }
    part->writer = std::make_unique<QPdfWriter>(part->file.get());
    part->writer->setResolution(m_resolution);
    part->writer->setPageLayout(m_layout);
    part->writer->setCreator(m_creator);
    part->writer->setTitle(m_title);
    part->writer->setPdfVersion(m_version);
    if (!part->painter.begin(part->writer.get())) {
        part->error = QStringLiteral("the PDF could not be begun");
        return part;
    }
    part->painter.scale(m_resolution / 72.0, m_resolution / 72.0);
    return part;
}

bool PrintPdfParts::write(int pages, int parts, const DrawPart& draw,
                          const std::function<void(int)>& progress)
{
    return this->draw(pages, parts, draw, progress) && finish();
}

bool PrintPdfParts::draw(int pages, int parts, const DrawPart& draw,
                         const std::function<void(int)>& progress)
{
    if (m_parts.empty() && !begin())
        return false;
    return drawParts(pages, qBound(1, m_inParts ? parts : 1, qMax(1, pages)), draw, progress);
}

bool PrintPdfParts::finish()
{
    // A job that failed to draw leaves the file as it was.
    if (!m_error.isEmpty() || m_parts.empty())
        return false;
    if (m_inParts)
        return joinParts();
    auto& saved = static_cast<QSaveFile&>(*m_parts.front()->file);
    if (!saved.commit())
        m_error = saved.errorString();
    return m_error.isEmpty();
}

// Part n draws its share of the pages, the first on this thread and the
// rest on threads of their own; one that fails stops the others.
bool PrintPdfParts::drawParts(int pages, int parts, const DrawPart& draw,
                              const std::function<void(int)>& progress)
{
    const auto firstOf = [pages, parts](int n) { return int(qint64(pages) * n / parts); };
    std::atomic<int> drawn = 0;
    std::atomic<bool> failed = false;
    const auto run = [&](Part& part, int n, const std::function<bool()>& next) {
        try {
            if (part.error.isEmpty())
                draw(part.painter, firstOf(n), firstOf(n + 1) - 1, next);
        } catch (const std::exception& error) {
            part.error = QString::fromLocal8Bit(error.what());
        }
        part.close();
        if (!part.error.isEmpty())
            failed = true;
    };
    m_parts.resize(parts);
    QThreadPool workers;
    workers.setMaxThreadCount(qMax(1, parts - 1));
    for (int n = 1; n < parts; ++n)
        workers.start([this, n, &run, &drawn, &failed] {
            m_parts[n] = openPart(n);
            run(*m_parts[n], n, [&drawn, &failed] {
                ++drawn;
                return !failed;
            });
        });
    run(*m_parts.front(), 0, [&drawn, &failed, &progress] {
        progress(++drawn);
        return !failed;
    });
    while (!workers.waitForDone(50))
        progress(drawn);
    progress(drawn);
    for (const auto& part : m_parts)
        if (m_error.isEmpty())
            m_error = part->error;
    return m_error.isEmpty();
}

bool PrintPdfParts::joinParts()
{
    QStringList files;
    for (const auto& part : m_parts)
        files << part->path;
    QSaveFile out(m_file);
    if (!out.open(QIODevice::WriteOnly)) {
        m_error = out.errorString();
        return false;
    }
    m_error = PdfJoin::join(files, out);
    if (m_error.isEmpty() && !out.commit())
        m_error = out.errorString();
    return m_error.isEmpty();
}
