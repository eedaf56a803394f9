#include "printing/PrintPdfParts.h"

#include "framework/ReplacingFile.h"
#include "printing/PdfJoin.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>

#include <atomic>
#include <exception>
#include <utility>

namespace {

QString notWrittenInFull(const QString& path, const QString& reason)
{
    const QString where =
        QStringLiteral("its pages could not be written in full to the temporary folder %1")
            .arg(QDir::toNativeSeparators(QFileInfo(path).path()));
    return reason.isEmpty() ? where : QStringLiteral("%1 (%2)").arg(where, reason);
}

// Whether the PDF at `path` was written to its end: its cross-reference
// table stands where its trailer says. The printer reports no failed write.
bool writtenToTheEnd(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(qMax<qint64>(0, file.size() - 64)))
        return false;
    static const QRegularExpression trailer(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch match = trailer.match(QString::fromLatin1(file.readAll()));
    const qint64 table = match.captured(1).toLongLong();
    return match.hasMatch() && table < file.size() && file.seek(table) && file.read(4) == "xref";
}

} // namespace

struct PrintPdfParts::Part
{
    QString path; // its own file; empty for the one part a writer draws into the new file
    std::unique_ptr<QIODevice> file;
    std::unique_ptr<QPdfWriter> writer;
    // Drawn through instead of a writer, into `path`, until close() gives
    // it back its own file name.
    QPrinter* printer = nullptr;
    QString printerFile;
    QPainter painter;
    QString error;

    ~Part() { releasePrinter(); }

    // Ends the part's PDF: a failed write shows on the file.
    void close()
    {
        if (painter.isActive() && !painter.end() && error.isEmpty())
            error = QStringLiteral("the PDF could not be finished");
        writer.reset();
        if (releasePrinter()) {
            if (error.isEmpty() && !writtenToTheEnd(path))
                error = notWrittenInFull(path, QString());
            return;
        }
        // A write cut short, as on a full disk, names no reason of its own.
        auto* own = qobject_cast<QFile*>(file.get());
        if (own && (!own->flush() || own->error() != QFileDevice::NoError))
            if (error.isEmpty())
                error = notWrittenInFull(path, own->errorString());
    }

    bool releasePrinter()
    {
        if (!printer)
            return false;
        if (painter.isActive())
            painter.end();
        std::exchange(printer, nullptr)->setOutputFileName(printerFile);
        return true;
    }
};

bool PrintPdfParts::suits(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

PrintPdfParts::PrintPdfParts(QPrinter& printer, bool inParts)
    : m_layout(printer.pageLayout()), m_resolution(printer.resolution()),
      m_creator(printer.creator()), m_title(printer.docName()), m_version(printer.pdfVersion()),
      m_file(printer.outputFileName())
{
    // A writer of its own knows no grey, and parts joined are no PDF/A.
    if (printer.colorMode() != QPrinter::Color ||
        printer.pdfVersion() == QPagedPaintDevice::PdfVersion_A1b)
        m_printer = &printer;
    else
        m_inParts = inParts;
}

PrintPdfParts::~PrintPdfParts() = default;

QPainter* PrintPdfParts::begin()
{
    if (m_inParts || m_printer) {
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
        part->file = std::make_unique<ReplacingFile>(m_file);
    }
    if (!part->file->open(QIODevice::WriteOnly)) {
        part->error = part->file->errorString();
        return part;
    }
    if (m_printer) {
        openOnPrinter(*part);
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

// The one part drawn through the printer into a file of the temporary
// folder, copied into the new file once it is whole.
void PrintPdfParts::openOnPrinter(Part& part) const
{
    part.path = m_folder->filePath(QStringLiteral("printed.pdf"));
    part.printer = m_printer;
    part.printerFile = m_printer->outputFileName();
    m_printer->setOutputFileName(part.path);
    if (!part.painter.begin(m_printer)) {
        part.releasePrinter();
        part.error = QStringLiteral("the PDF could not be begun");
        return;
    }
    part.painter.scale(m_resolution / 72.0, m_resolution / 72.0);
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
    auto& saved = static_cast<ReplacingFile&>(*m_parts.front()->file);
    if (m_printer && !copyPrinted(m_parts.front()->path, saved))
        return false;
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

// A failed write shows on the new file's commit; a failed read leaves it
// uncommitted.
bool PrintPdfParts::copyPrinted(const QString& printed, ReplacingFile& saved)
{
    constexpr qint64 kBlock = 1 << 20;
    QFile file(printed);
    if (file.open(QIODevice::ReadOnly))
        while (!file.atEnd()) {
            const QByteArray block = file.read(kBlock);
            if (block.isEmpty())
                break;
            if (saved.write(block) != block.size())
                return true;
        }
    if (file.atEnd())
        return true;
    m_error = QStringLiteral("the printed pages could not be read back from %1 (%2)")
                  .arg(QDir::toNativeSeparators(printed), file.errorString());
    return false;
}

bool PrintPdfParts::joinParts()
{
    QStringList files;
    for (const auto& part : m_parts)
        files << part->path;
    ReplacingFile out(m_file);
    if (!out.open(QIODevice::WriteOnly)) {
        m_error = out.errorString();
        return false;
    }
    m_error = PdfJoin::join(files, out);
    if (m_error.isEmpty() && !out.commit())
        m_error = out.errorString();
    return m_error.isEmpty();
}
