// The sample document printed to PDF, directly and from Print Preview, read
// back as a reader of the paper would; and the preview paged and scrolled
// from the keyboard.
#include "SampleJourney.h"

#include "framework/Seams.h"
#include "lifecycle/FileSizeLimit.h"
#include "printing/PrintDialog.h"
#include "window/docWindow.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QTest>

namespace {

// Print jobs go to this PDF file, as the print dialog's "Print to File" does.
class PrintingToFile
{
public:
    // The hooks live in a member, so the redirection is tied to this object's life. That is why
    // each test wraps a single print command and this object in a block of its own.
    explicit PrintingToFile(
        const QString& path, QPrinter::ColorMode colour = QPrinter::Color,
        QPagedPaintDevice::PdfVersion version = QPagedPaintDevice::PdfVersion_1_4)
        : m_scoped(withPdf(path, colour, version))
    {
    }

private:
    static Seams::Hooks withPdf(const QString& path, QPrinter::ColorMode colour,
                                QPagedPaintDevice::PdfVersion version)
    {
        // Starts from a copy of the hooks in force, so only the print dialog is replaced and the
        // rest stay as they were.
        Seams::Hooks hooks = Seams::hooks();
        // Captures by value because the hook runs after this function has returned, when a
        // reference to the path could dangle.
        hooks.printDialog = [=](QPrinter* printer, QWidget*) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            printer->setColorMode(colour);
            printer->setPdfVersion(version);
            return true;
        };
        return hooks;
    }
    Seams::ScopedHooks m_scoped;
};

// The text of a PDF laid out in lines as on the page.
QStringList pdfLines(const QString& path)
{
    QProcess reader;
    // The -layout option keeps columns apart by spaces, which lets a test compare character
    // positions within lines; the final dash sends the text to standard output instead of a file.
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A reader that is not installed ends up here too, since waiting on a process that never
    // started returns false. The failure is returned as a line of text, so it shows up in the
    // output of the check that then fails.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return {QStringLiteral("pdftotext failed: ") + reader.errorString()};
    return QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n');
}

// Returns the first match, or a null string when no line has the text. A label missing from the
// page therefore fails the caller's contains() check.
QString lineWith(const QStringList& lines, const QString& text)
{
    for (const QString& line : lines)
        if (line.contains(text))
            return line;
    return QString();
}

// Builds an answer for the dialog queue. A dialog of another type is closed without calling look,
// so the caller must check afterwards that its results were filled in.
std::function<int(QDialog*)> previewing(const std::function<void(PrintDialog*)>& look)
{
    return [look](QDialog* dialog) {
        if (auto* preview = qobject_cast<PrintDialog*>(dialog))
            look(preview);
        dialog->close();
        return 0;
    };
}

} // namespace

// The tests run in the order declared and share one open document: the two lines that the first
// test types into Epigraph are still there when the last test previews that section.
class PrintingJourney : public SampleJourney
{
    Q_OBJECT

private slots:
    void tabsPrintAsThePreviewShowsThem()
    {
        QVERIFY(E2E::newLineAtEnd(novel(), QStringLiteral("Epigraph")));
        // Place and Time differ in length, five letters against four, so the words after them line
        // up only if the tab goes to a stop and not a fixed distance.
        E2E::type(QStringLiteral("Place<tab>Night Crossing"));
        E2E::press(QKeySequence(Qt::Key_Return));
        E2E::type(QStringLiteral("Time<tab>Dawn at the harbour"));

        const QString direct = E2E::inHome(QStringLiteral("direct.pdf"));
        {
            PrintingToFile printing(direct);
            QVERIFY(E2E::choose({"File", "Print Current Section..."}));
        }
        const QString fromPreview = E2E::inHome(QStringLiteral("preview.pdf"));
        {
            PrintingToFile printing(fromPreview);
            // Answers are used in the order the dialogs appear: the first chooses the sections,
            // the second presses Print in the preview.
            E2E::answers().dialogs = {E2E::ticking({"Epigraph"}), E2E::pressing("Print")};
            QVERIFY(E2E::choose({"File", "Print Preview..."}));
            QVERIFY(E2E::answers().unanswered.isEmpty());
        }
        for (const QString& pdf : {direct, fromPreview}) {
            const QStringList lines = pdfLines(pdf);
            const QString place = lineWith(lines, QStringLiteral("Place"));
            const QString time = lineWith(lines, QStringLiteral("Time"));
            QVERIFY2(place.contains(QStringLiteral("Night Crossing")),
                     qPrintable(lines.join('\n')));
            QVERIFY2(time.contains(QStringLiteral("Dawn at the harbour")), qPrintable(pdf));
            // Both tabs reach the same stop, as in the preview.
            QCOMPARE(place.indexOf(QStringLiteral("Night")), time.indexOf(QStringLiteral("Dawn")));
        }
    }

    // Printing into a PDF file that cannot be written says why.
    void printingWhereNoFileCanBeWrittenSaysSo()
    {
        // The folder is never created, so the file cannot be opened for writing whatever the
        // permissions of the home folder are.
        const QString pdf = E2E::inHome(QStringLiteral("no such folder/all.pdf"));
        {
            PrintingToFile printing(pdf);
            E2E::answers().dialogs = {E2E::ticking({"Chapter One", "Chapter Two"})};
            QVERIFY(E2E::choose({"File", "Print Multiple Sections..."}));
            QVERIFY(E2E::answers().unanswered.isEmpty());
        }
        const QStringList messages = E2E::answers().messages;
        QCOMPARE(messages.size(), 1);
        // Only the start is compared, leaving the reason after the colon open. The message gives
        // the file name without its folder.
        QVERIFY2(
            messages[0].startsWith(QStringLiteral("The file \"all.pdf\" could not be written: ")),
            qPrintable(messages[0]));
        QVERIFY(!QFile::exists(pdf));
    }

    // A print into a PDF file the disk cannot take keeps the file that was
    // there, and says why: from the preview or not, in grey or as PDF/A.
    void printingOntoAFullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("fromPreview");
        QTest::addColumn<QPrinter::ColorMode>("colour");
        QTest::addColumn<QPagedPaintDevice::PdfVersion>("version");
        QTest::addColumn<QString>("reason");
        // This is the system's own wording for a write that goes past the file size limit.
        const QString tooLarge = QStringLiteral("File too large");
        const QString notInFull = QStringLiteral("its pages could not be written in full to the "
                                                 "temporary folder ");
        // Only this row expects the system's reason directly; the grey and PDF/A rows expect to
        // hear that the pages did not fit in the temporary folder.
        QTest::newRow("preview") << true << QPrinter::Color << QPagedPaintDevice::PdfVersion_1_4
                                 << tooLarge;
        QTest::newRow("preview in grey")
            << true << QPrinter::GrayScale << QPagedPaintDevice::PdfVersion_1_4 << notInFull;
        QTest::newRow("preview as PDF/A")
            << true << QPrinter::Color << QPagedPaintDevice::PdfVersion_A1b << notInFull;
        QTest::newRow("all sections in grey")
            << false << QPrinter::GrayScale << QPagedPaintDevice::PdfVersion_1_4 << notInFull;
        QTest::newRow("all sections as PDF/A")
            << false << QPrinter::Color << QPagedPaintDevice::PdfVersion_A1b << notInFull;
    }
    void printingOntoAFullDiskKeepsTheOldFile()
    {
        QFETCH(bool, fromPreview);
        QFETCH(QPrinter::ColorMode, colour);
        QFETCH(QPagedPaintDevice::PdfVersion, version);
        QFETCH(QString, reason);
        const QString pdf = E2E::inHome(QStringLiteral("kept.pdf"));
        const QByteArray before("%PDF-1.4 the draft printed yesterday\n");
        {
            // The block closes the file, and so flushes it, before the size limit and the print
            // job begin.
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(before);
        }
        {
            PrintingToFile printing(pdf, colour, version);
            E2E::answers().dialogs = {E2E::ticking({"Chapter One", "Chapter Two"})};
            if (fromPreview)
                E2E::answers().dialogs.append(E2E::pressing("Print"));
            // While this lives, no file the process writes can grow past 4096 bytes, temporary
            // files included. The old file, at 37 bytes, is far below that. It is declared last,
            // so it is also the first to be lifted when the block ends.
            const FileSizeLimit fullDisk(4096);
            QVERIFY(E2E::choose(
                {"File", fromPreview ? "Print Preview..." : "Print Multiple Sections..."}));
            QVERIFY(E2E::answers().unanswered.isEmpty());
        }
        // The answers are cleared before each data row, so a single message here means that this
        // job alone complained, and did so once.
        const QStringList messages = E2E::answers().messages;
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(
                     QStringLiteral("The file \"kept.pdf\" could not be written: ") + reason),
                 qPrintable(messages[0]));
        QCOMPARE(E2E::fileBytes(pdf), before);
        // The wildcard also finds a leftover whose name merely begins with kept.pdf, so the list
        // must hold the old file and nothing else.
        QCOMPARE(QDir::home().entryList({"kept.pdf*"}, QDir::Files | QDir::Hidden),
                 QStringList(QStringLiteral("kept.pdf")));
    }

    // A printer that cannot start the job says so, from the preview or not.
    void aJobThePrinterCannotStartSaysSo_data()
    {
        QTest::addColumn<bool>("fromPreview");
        QTest::newRow("all sections") << false;
        QTest::newRow("preview") << true;
    }
    void aJobThePrinterCannotStartSaysSo()
    {
        QFETCH(bool, fromPreview);
        Seams::Hooks hooks = Seams::hooks();
        // No printer here takes a job: the printer falls back to a PDF file
        // it has no name for.
        hooks.printDialog = [](QPrinter* printer, QWidget*) {
            printer->setOutputFileName(QString());
            printer->setOutputFormat(QPrinter::NativeFormat);
            // Returning true lets the job go ahead as if the dialog had been accepted, so the
            // failure comes from starting the job and not from a cancelled dialog.
            return true;
        };
        const Seams::ScopedHooks noPrinter(hooks);
        E2E::answers().dialogs = {E2E::ticking({"Chapter One"})};
        if (fromPreview)
            E2E::answers().dialogs.append(E2E::pressing("Print"));
        QVERIFY(
            E2E::choose({"File", fromPreview ? "Print Preview..." : "Print Multiple Sections..."}));
        QVERIFY(E2E::answers().unanswered.isEmpty());
        QCOMPARE(E2E::answers().messages,
                 QStringList(QStringLiteral("The printer could not start the print job.")));
    }

    void arrowKeysTurnAndScrollThePreview()
    {
        // These are filled while the preview is open and checked after it has closed. A failed
        // QVERIFY inside the lambda leaves only the lambda, so the values then keep their initial
        // state and the checks below fail.
        int pages = 0;
        QList<int> seen;
        QList<int> scrolled;
        E2E::answers().dialogs = {E2E::ticking({"Read Me First", "Chapter One", "Chapter Two",
                                                "Epigraph", "Characters", "Notes"}),
                                  previewing([&](PrintDialog* preview) {
                                      preview->show();
                                      QVERIFY(QTest::qWaitForWindowActive(preview));
                                      pages = preview->printLayout().totalPages;
                                      // From the first page the keys go 1, 2, 3 and back to 2, so
                                      // ending on 2 shows that both directions work.
                                      E2E::press(QKeySequence(Qt::Key_Right));
                                      E2E::press(QKeySequence(Qt::Key_Right));
                                      E2E::press(QKeySequence(Qt::Key_Left));
                                      seen << preview->currentPage;
                                      QScrollBar* bar = preview->vertScrollBar;
                                      E2E::press(QKeySequence(Qt::Key_Down));
                                      scrolled << bar->value();
                                      E2E::press(QKeySequence(Qt::Key_Up));
                                      scrolled << bar->value();
                                  })};
        QVERIFY(E2E::choose({"File", "Print Preview..."}));
        QVERIFY(E2E::answers().unanswered.isEmpty());
        // With only two pages the second Right would have no third page to turn to, and the
        // expected page number would mean nothing.
        QVERIFY(pages > 2);
        QCOMPARE(seen, QList<int>{2});
        // The size is checked before indexing, because the list stays empty if the preview never
        // became active.
        QCOMPARE(scrolled.size(), 2);
        QVERIFY2(scrolled[0] > 0, "Down scrolls the page");
        // One Up must undo one Down exactly, which brings the page back to its top.
        QCOMPARE(scrolled[1], 0);
    }
};

QUILLET_E2E_MAIN(PrintingJourney)
#include "PrintingJourney.moc"
