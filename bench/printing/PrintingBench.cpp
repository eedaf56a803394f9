// What a writer waits for when printing, measured on fresh processes of the
// whole program in a private home with its own settings (its default font,
// margins, header and footer), each opening a document of generated prose
// and running one print job from the document window's commands:
//   bench_printing                    every row below
//   bench_printing --rows NAME...     only the rows whose names are given:
//                                     layout, preview, pdf, memory
//   bench_printing --document WORDS PARAGRAPH FILE
//                                     writes a document of WORDS words in
//                                     sections of 10,000 words; PARAGRAPH 1
//                                     puts them all in one paragraph
//   bench_printing --run JOB FILE     one run of the program with FILE on its
//                                     command line: the command for a
//                                     whole-process timer (set HOME, the XDG
//                                     folders and QT_QPA_PLATFORM as for a
//                                     test). JOB is one of
//       layout   lays every page of Print Preview out, as paging to the end does
//       preview  Print Preview until its window is ready to show
//       pdf      Print Multiple Sections of every section into a PDF file
// A run prints "job MS CPU-MS" (the job's wall-clock and processor time of
// every thread), "pages N" (the preview's pages, or those of the PDF file),
// "peak KB" (its peak resident memory up to the job's end, as the kernel
// counts it for the whole process) and "text CHARS".

#include "BenchCompare.h"
#include "BenchHome.h"
#include "BenchText.h"

#include "app/App.h"
#include "app/AppMain.h"
#include "app/GlobalsModule.h"
#include "dialogs/RangeDialog.h"
#include "document/TextClass.h"
#include "framework/Seams.h"
#include "lifecycle/fileModule.h"
#include "printing/PrintDialog.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"
#include "window/fileModuleWindows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <qpdf/QPDF.hh>

#include <cstdio>
#include <ctime>
#include <exception>
#include <functional>
#include <utility>

#include <unistd.h>

namespace {

constexpr int wordsPerSection = 10000;

void report(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The kernel's high-water mark of the process's resident memory, in kB.
qint64 peakKB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// ---- the child: the program itself, running one job ---------------------

QString job;
QString documentPath;
QString pdfPath;

docWindow* benchDocument()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* doc = qobject_cast<docWindow*>(window);
            doc && doc->isVisible() && doc->document == documentPath)
            return doc;
    return nullptr;
}

qint64 textChars(const docWindow& doc)
{
    qint64 chars = 0;
    for (int n = 1; n <= doc.ubound(); ++n)
        chars += doc.theText[n]->text.size();
    return chars;
}

// The answers a writer gives: every section chosen, the print job into a PDF
// file; the preview's window ends the job the moment it would show.
struct Job
{
    QElapsedTimer clock;
    double cpuStart = 0;
    double ms = -1;
    double cpu = 0;
    int pages = 0;
    qint64 peak = 0;

    void stop(int pageCount)
    {
        ms = double(clock.nsecsElapsed()) / 1e6;
        cpu = cpuMs() - cpuStart;
        pages = pageCount;
        peak = peakKB();
    }
};

// The page count the PDF file's page tree gives, or -1 when it cannot be read.
int pdfPages(const QString& path)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(path).constData());
        return int(pdf.getRoot().getKey("/Pages").getKey("/Count").getIntValue());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), error.what());
        return -1;
    }
}

Seams::Hooks answering(Job& running)
{
    Seams::Hooks hooks;
    hooks.runModal = [&running](QDialog* dialog) {
        if (auto* range = qobject_cast<RangeDialog*>(dialog)) {
            range->CheckAllButton->click();
            range->OKButton->click();
            return dialog->result();
        }
        if (auto* preview = qobject_cast<PrintDialog*>(dialog)) {
            if (job == QLatin1String("layout"))
                preview->navCanvas_MouseUp(3); // the last page
            running.stop(preview->printLayout().totalPages);
        }
        return int(QDialog::Rejected);
    };
    hooks.message = [](QWidget*, const Seams::MessageSpec& spec) {
        std::fprintf(stderr, "message: %s\n", qPrintable(spec.text));
        return spec.defaultButton;
    };
    hooks.pageSetupDialog = [](QPrinter*, QWidget*) { return true; };
    hooks.printDialog = [](QPrinter* printer, QWidget*) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
        return true;
    };
    return hooks;
}

// Once the document's window is up.
void runJob()
{
    docWindow* doc = benchDocument();
    if (!doc) {
        QTimer::singleShot(10, qApp, runJob);
        return;
    }
    Job running;
    Seams::ScopedHooks scoped(answering(running));
    running.cpuStart = cpuMs();
    running.clock.start();
    if (job == QLatin1String("pdf")) {
        doc->HandleMenuCommand(QStringLiteral("FilePrintAll"), 0);
        running.stop(0);
        running.pages = pdfPages(pdfPath);
    } else {
        doc->HandleMenuCommand(QStringLiteral("FilePrintPreview"), 0);
    }
    report(QStringLiteral("job %1 %2").arg(running.ms).arg(running.cpu));
    report(QStringLiteral("pages %1").arg(running.pages));
    report(QStringLiteral("text %1").arg(textChars(*doc)));
    report(QStringLiteral("peak %1").arg(running.peak));
    // The exit below skips what would remove it on the way out.
    QFile::remove(pdfPath);
    std::_Exit(running.ms < 0 ? 1 : 0);
}

// Runs while the application object is still being made, so it connects on
// the first turn of the event loop, which comes before the start-up.
void runJobOnceStarted()
{
    QTimer::singleShot(0, qApp, [] {
        QObject::connect(App(), &App::startupFinished, qApp,
                         [] { QTimer::singleShot(0, qApp, runJob); });
    });
}

int runProgram(char* self, const QString& file)
{
    documentPath = QFileInfo(file).absoluteFilePath();
    pdfPath = QDir::temp().filePath(QStringLiteral("bench-printing-%1.pdf").arg(getpid()));
    qAddPreRoutine(runJobOnceStarted);
    QByteArray fileArgument = file.toLocal8Bit();
    char* argv[] = {self, fileArgument.data(), nullptr};
    int argc = 2;
    return _Main(argc, argv);
}

// ---- the parent: documents, fresh processes, figures --------------------

// Generated prose in sections of wordsPerSection words, or all in one
// paragraph of one section.
bool writeDocument(const QString& path, int words, bool oneParagraph)
{
    const QStringList paragraphs =
        BenchText::generate(words).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QPointer<docWindow> window = new docWindow();
    QString text;
    int counted = 0;
    for (qsizetype next = 0; next < paragraphs.size(); ++next) {
        text += paragraphs[next] + QLatin1Char(oneParagraph ? ' ' : '\r');
        counted += int(paragraphs[next].count(QLatin1Char(' ')) + 1);
        if ((oneParagraph || counted < wordsPerSection) && next + 1 < paragraphs.size())
            continue;
        auto section = std::make_shared<TextClass>();
        section->name = QStringLiteral("Chapter %1").arg(window->ubound() + 1);
        section->text = std::exchange(text, QString());
        window->theText.append(section);
        window->topicsList->AddRow(section->name);
        counted = 0;
    }
    const QString error = fileModule::saveTheDocumentXML(window, path, QStringLiteral("QLL1.0"));
    delete window;
    if (!error.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
    return error.isEmpty();
}

// What one run of a job reported.
struct Run
{
    double ms = -1;   // the job
    double cpu = 0;   // processor time of the job, every thread
    double total = 0; // the whole process, from launch to exit
    int pages = 0;
    qint64 textChars = 0;
    qint64 peakKB = 0;
};

class Home : public BenchHome
{
public:
    Run run(const char* self, const QString& jobName, const QString& file) const
    {
        QProcess child;
        child.setProcessEnvironment(environment());
        QElapsedTimer clock;
        clock.start();
        child.start(QString::fromLocal8Bit(self), {QStringLiteral("--run"), jobName, file});
        const bool ended = child.waitForFinished(600000);
        Run run;
        run.total = double(clock.nsecsElapsed()) / 1e6;
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        for (const QByteArray& line : lines) {
            const QList<QByteArray> words = line.trimmed().split(' ');
            const QByteArray& key = words.value(0);
            if (key == "job" && words.size() == 3) {
                run.ms = words[1].toDouble();
                run.cpu = words[2].toDouble();
            } else if (key == "pages") {
                run.pages = words.value(1).toInt();
            } else if (key == "text") {
                run.textChars = words.value(1).toLongLong();
            } else if (key == "peak") {
                run.peakKB = words.value(1).toLongLong();
            }
        }
        if (!ended || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::fprintf(stderr, "%s %s failed: %s\n", qPrintable(jobName), qPrintable(file),
                         child.readAllStandardError().right(2000).constData());
            run.ms = -1;
        }
        return run;
    }
};

struct Measured
{
    BenchCompare::Spread ms;
    BenchCompare::Spread total;
    double cpu = 0; // median
    Run last;
};

Measured measure(const char* self, const Home& home, const QString& jobName, const QString& file,
                 int runs)
{
    QList<double> ms, total, cpu;
    Measured m;
    for (int i = 0; i < runs; ++i) {
        const Run one = home.run(self, jobName, file);
        if (one.ms < 0)
            return m;
        ms << one.ms;
        total << one.total;
        cpu << one.cpu;
        m.last = one;
    }
    m.ms = BenchCompare::spread(ms);
    m.total = BenchCompare::spread(total);
    m.cpu = BenchCompare::spread(cpu).median;
    return m;
}

void printRow(const QString& label, const Measured& m, const QString& goal = QString())
{
    std::printf("%-44s %9.1f ms (min %.1f, max %.1f, cpu %.1f) %5d pages; whole command "
                "%.1f ms %s\n",
                qPrintable(label), m.ms.median, m.ms.min, m.ms.max, m.cpu, m.last.pages,
                m.total.median, qPrintable(goal));
    std::fflush(stdout);
}

QString document(const Home& home, int words, bool oneParagraph)
{
    const QString path = home.filePath(
        QStringLiteral("bench-%1%2.qll").arg(words).arg(oneParagraph ? "-paragraph" : ""));
    if (!QFile::exists(path) && !writeDocument(path, words, oneParagraph))
        return QString();
    return path;
}

QString goal(double ms, double goalMs)
{
    return QStringLiteral("[goal: at most %L1 ms, %2]")
        .arg(goalMs)
        .arg(ms <= goalMs ? QStringLiteral("met") : QStringLiteral("missed"));
}

// Laying every page out, on single paragraphs of growing length (the second
// should take about four times the first), on sections in ordinary
// paragraphs, and on documents of 100,000 words and a million words.
void layoutRows(const char* self, const Home& home)
{
    const int runs = BenchCompare::runs();
    const Measured short20k = measure(self, home, "layout", document(home, 4000, true), runs);
    const Measured long80k = measure(self, home, "layout", document(home, 16000, true), runs);
    printRow(QStringLiteral("layout, one paragraph of 4,000 words:"), short20k);
    printRow(
        QStringLiteral("layout, one paragraph of 16,000 words:"), long80k,
        QStringLiteral("%1x the 4,000 [goal: linear, about 4x]")
            .arg(short20k.ms.median > 0 ? long80k.ms.median / short20k.ms.median : 0.0, 0, 'f', 1));
    printRow(QStringLiteral("layout, 50,000 words in paragraphs:"),
             measure(self, home, "layout", document(home, 50000, false), runs));
    for (int words : {100000, 1000000})
        printRow(QStringLiteral("layout, %L1 words in paragraphs:").arg(words),
                 measure(self, home, "layout", document(home, words, false), runs));
}

void previewRows(const char* self, const Home& home)
{
    for (int words : {100000, 1000000}) {
        const Measured m =
            measure(self, home, "preview", document(home, words, false), BenchCompare::runs());
        printRow(QStringLiteral("Print Preview, %L1 words:").arg(words), m,
                 words >= 1000000 ? goal(m.ms.median, 500) : QString());
    }
}

// Print Multiple Sections into a PDF file, beside AbiWord printing the same
// prose as plain text into a PDF file, when it is installed.
void pdfRows(const char* self, const Home& home)
{
    for (int words : {100000, 1000000}) {
        const QString file = document(home, words, false);
        const Measured m = measure(self, home, "pdf", file, BenchCompare::runs());
        printRow(QStringLiteral("Print All to PDF, %L1 words:").arg(words), m,
                 words >= 1000000 ? goal(m.ms.median, 3000) : QString());
        const QString text = home.filePath(QStringLiteral("prose-%1.txt").arg(words));
        QFile out(text);
        if (out.open(QIODevice::WriteOnly))
            out.write(BenchText::generate(words).toUtf8());
        out.close();
        const double abiword = BenchCompare::timeProcess(
            QStringLiteral("abiword"),
            {QStringLiteral("--to=pdf"), QStringLiteral("--to-name=") + text + ".pdf", text});
        if (abiword >= 0)
            std::printf("  AbiWord --to=pdf of the same prose: %.1f ms\n", abiword * 1000);
    }
}

// Print All and laying every page of the preview out, of ten million words:
// the peak memory of the whole process against the text, counted as the
// program holds it (two bytes a character).
void memoryRow(const char* self, const Home& home)
{
    const QString file = document(home, 10000000, false);
    const std::pair<const char*, const char*> jobs[] = {{"pdf", "Print All to PDF"},
                                                        {"layout", "Print Preview, every page"}};
    for (const auto& [jobName, label] : jobs) {
        const Run run = home.run(self, jobName, file);
        if (run.ms < 0)
            continue;
        const double textMB = double(run.textChars) * 2 / 1e6;
        const double peakMB = double(run.peakKB) * 1024 / 1e6;
        const double ratio = textMB > 0 ? peakMB / textMB : 0;
        std::printf("%s, 10,000,000 words: %.1f ms, %d pages; peak %.0f MB for %.0f MB of "
                    "text: %.2fx [goal: at most 3x, %s]\n",
                    label, run.ms, run.pages, peakMB, textMB, ratio, ratio <= 3 ? "met" : "missed");
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--run") {
        job = QString::fromLocal8Bit(argv[2]);
        return runProgram(argv[0], QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    if (argc == 5 && QByteArray(argv[1]) == "--document")
        return writeDocument(QString::fromLocal8Bit(argv[4]), atoi(argv[2]),
                             QByteArray(argv[3]) == "1")
                   ? 0
                   : 1;
    QStringList rows{"layout", "preview", "pdf", "memory"};
    if (argc > 2 && QByteArray(argv[1]) == "--rows")
        rows = app.arguments().mid(2);
    const Home home;
    const std::pair<const char*, std::function<void(const char*, const Home&)>> table[] = {
        {"layout", layoutRows}, {"preview", previewRows}, {"pdf", pdfRows}, {"memory", memoryRow}};
    for (const auto& [name, row] : table)
        if (rows.contains(QLatin1String(name)))
            row(argv[0], home);
    return 0;
}
