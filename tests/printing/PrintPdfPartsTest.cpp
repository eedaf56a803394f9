/*
 * Prints numbered pages through PrintPdfParts into a temporary folder and inspects the resulting
 * file from outside. Each job goes through begin() and then write(), which calls a drawing
 * function with a page range, possibly on several threads. Successful jobs are read back with
 * pdftotext, pdfinfo, pdffonts and qpdf, so these programs must be installed. Failing jobs must
 * give a reason and leave an earlier file untouched. One printer and one folder serve all tests,
 * and init() puts them back in order before each data row.
 */
#include "printing/PrintPdfParts.h"

#include "lifecycle/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {

// Returns standard output only. A program that can't start gives an empty string, which shows up
// in the callers as missing pages or text.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each page as pdftotext reads it.
QStringList pdfPages(const QString& path)
{
    // pdftotext ends every page with a form feed, so 30 pages split into 31 pieces; the empty last
    // one is dropped to make the size the page count.
    QStringList pages =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
            .split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Writes "page N" on each page, on whichever thread draws it.
void drawPages(QPainter& g, int first, int last, const std::function<bool()>& next)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12); // the painter's unit is the point
    g.setFont(font);
    // Pages count from zero and last is included, while the printed number is one higher. A part's
    // device already stands on its first page, so newPage() comes only before later ones. When
    // next() returns false, drawing stops early.
    for (int page = first; page <= last; ++page) {
        if (page > first)
            static_cast<QPagedPaintDevice*>(g.device())->newPage();
        g.drawText(72, 100, QStringLiteral("page %1").arg(page + 1));
        if (!next())
            return;
    }
}

} // namespace

class PrintPdfPartsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Its device unit is much finer than a point, so the painter must already be scaled when it
    // reaches drawPages().
    QPrinter m_printer{QPrinter::HighResolution};

private slots:
    void init()
    {
        // Tests change the colour mode, PDF version and file name of the shared printer, so each
        // is set again here. The old file is removed last, once the name points at job.pdf again.
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(m_dir.filePath(QStringLiteral("job.pdf")));
        m_printer.setPageSize(QPageSize(QPageSize::Letter));
        m_printer.setFullPage(true);
        m_printer.setDocName(QStringLiteral("Chapters"));
        m_printer.setColorMode(QPrinter::Color);
        m_printer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
        QFile::remove(m_printer.outputFileName());
    }

    void partsJoinIntoOneFileInOrder_data()
    {
        QTest::addColumn<bool>("inParts");
        QTest::addColumn<int>("parts");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<bool>("archival");
        QTest::newRow("one part behind the save file") << false << 1 << false << false;
        QTest::newRow("four parts joined") << true << 4 << false << false;
        QTest::newRow("more parts than pages") << true << 40 << false << false;
        // The printer itself draws these, in one part.
        QTest::newRow("grey") << true << 4 << true << false;
        QTest::newRow("PDF/A") << true << 4 << false << true;
    }
    void partsJoinIntoOneFileInOrder()
    {
        QFETCH(bool, inParts);
        QFETCH(int, parts);
        QFETCH(bool, grey);
        QFETCH(bool, archival);
        if (grey)
            m_printer.setColorMode(QPrinter::GrayScale);
        if (archival)
            m_printer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        PrintPdfParts job(m_printer, inParts);
        QVERIFY(job.begin());
        // Asking for parts is not enough: a grey or PDF/A job must fall back to one, whatever
        // number write() is given.
        QCOMPARE(job.inParts(), inParts && !grey && !archival);
        int lastHeard = 0;
        QVERIFY2(job.write(30, parts, drawPages, [&lastHeard](int done) { lastHeard = done; }),
                 qPrintable(job.error()));
        QCOMPARE(lastHeard, 30);
        const QStringList pages = pdfPages(m_printer.outputFileName());
        QCOMPARE(pages.size(), 30);
        for (int page = 0; page < 30; ++page)
            QCOMPARE(pages[page].trimmed(), QStringLiteral("page %1").arg(page + 1));
        const QString info = run(QStringLiteral("pdfinfo"), {m_printer.outputFileName()});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Chapters"))),
                 qPrintable(info));
        // A letter page of 8.5 by 11 inches at 72 points to the inch.
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792"))));
        const QString fonts = run(QStringLiteral("pdffonts"), {m_printer.outputFileName()});
        QVERIFY2(fonts.contains(QRegularExpression(QStringLiteral("DejaVuSans .* yes"))),
                 qPrintable(fonts));
        // Not through run(), as the exit code is needed; qpdf gives a nonzero one for warnings as
        // well as errors.
        QProcess check;
        check.start(QStringLiteral("qpdf"),
                    {QStringLiteral("--check"), m_printer.outputFileName()});
        QVERIFY(check.waitForFinished(30000));
        QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
        // Checked while the job still exists, so write() itself must have cleared away any
        // temporary files.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"job.pdf"});
        QCOMPARE(m_printer.outputFileName(), m_dir.filePath(QStringLiteral("job.pdf")));
    }

    // A part that fails, on this thread or another, fails the job with a
    // reason and leaves the file as it was.
    void failingPartLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<bool>("inParts");
        QTest::addColumn<int>("failingPart"); // -1: none throws
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<bool>("grey");
        // A fragment that error() must contain. For a throwing part it is the text of the
        // exception, which therefore has to travel from the drawing thread into the job.
        QTest::addColumn<QString>("reason");
        QTest::newRow("worker thread throws") << true << 2 << false << false << "out of memory";
        QTest::newRow("first part throws") << true << 0 << false << false << "out of memory";
        QTest::newRow("disk full, in parts") << true << -1 << true << false << "written in full";
        QTest::newRow("disk full, one part") << false << -1 << true << false << "too large";
        QTest::newRow("grey throws") << false << 0 << false << true << "out of memory";
        QTest::newRow("disk full, grey") << false << -1 << true << true << "written in full";
    }
    void failingPartLeavesTheFileAsItWas()
    {
        QFETCH(bool, inParts);
        QFETCH(int, failingPart);
        QFETCH(bool, diskFull);
        QFETCH(bool, grey);
        if (grey)
            m_printer.setColorMode(QPrinter::GrayScale);
        // Written and closed before any size limit is set up, so the limit can't touch the earlier
        // print.
        QFile old(m_printer.outputFileName());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the earlier print");
        old.close();
        const auto draw = [failingPart](QPainter& g, int first, int last,
                                        const std::function<bool()>& next) {
            // Forty pages in four parts make ten a part, so part 2 starts at page 20, counted from
            // zero, and throws there before drawing. With -1 the product is -10, which no part
            // starts at.
            if (first == failingPart * 10)
                throw std::runtime_error("out of memory");
            drawPages(g, first, last, next);
        };
        QString error;
        {
            // Declared before the job, so the job is destroyed first, with the limit object still
            // alive. The error is copied out because both are gone when it is checked.
            std::unique_ptr<FileSizeLimit> limit;
            if (diskFull)
                limit = std::make_unique<FileSizeLimit>(20000);
            PrintPdfParts job(m_printer, inParts);
            const bool begun = job.begin();
            // The failure may come from either step; write() runs only if begin() succeeded.
            QVERIFY(!begun || !job.write(40, 4, draw, [](int) {}));
            error = job.error();
        }
        QFETCH(QString, reason);
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the earlier print"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"job.pdf"});
        QCOMPARE(m_printer.outputFileName(), m_dir.filePath(QStringLiteral("job.pdf")));
    }

    // The folder is never created, so begin() has to report the failure itself, before any page is
    // drawn.
    void targetInAMissingFolderFailsAtOnce()
    {
        m_printer.setOutputFileName(m_dir.filePath(QStringLiteral("missing/job.pdf")));
        PrintPdfParts job(m_printer, false);
        QVERIFY(!job.begin());
        QVERIFY(!job.error().isEmpty());
    }
};

// Creates the application object that fonts and painting need. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(PrintPdfPartsTest)
#include "PrintPdfPartsTest.moc"
