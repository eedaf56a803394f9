// Start-up and open of the whole program, measured on fresh processes in a
// private home, each running the program's own entry routine under the
// offscreen platform. A run counts as up once its first document window has
// been drawn, and as settled once what it does after that is done too: every
// pane laid out and the word lists read.
//   bench_startup                 every row below
//   bench_startup --long-lists N  the runs after the first read a preferences
//                                 file with N more recent documents and N more
//                                 glossary items than the first run wrote
//   bench_startup --documents DIR writes the documents of the rows below
//   bench_startup --run [FILE]    one run of the program, with FILE on its
//                                 command line, that ends the moment its first
//                                 document window is drawn: the command for a
//                                 whole-process timer (set HOME, the XDG
//                                 folders and QT_QPA_PLATFORM as for a test)

#include "BenchCompare.h"
#include "BenchDocument.h"
#include "BenchHome.h"
#include "BenchText.h"

#include "app/App.h"
#include "app/AppMain.h"
#include "framework/EditField.h"
#include "framework/PaneLayout.h"
#include "spelling/spellingModule.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The goals, where a row has them: milliseconds until drawn and until
// settled, and the most memory for each byte of the file.
struct Sized
{
    const char* label;
    int words;
    int wordsPerSection;
    const char* file;
    double drawnGoal;
    double settledGoal;
    double memoryGoal;
};
const Sized documents[] = {
    {"100k words", 100000, 10000, "bench-100k.qll", 500, 0, 0},
    {"1M words", 1000000, 10000, "bench-1M.qll", 500, 0, 0},
    {"1M words in one section", 1000000, 1000000, "bench-1M-one.qll", 500, 1000, 0},
    {"10M words", 10000000, 10000, "bench-10M.qll", 0, 0, 3}};

// ---- the child: the program itself --------------------------------------

// Notes the first document window drawn after it is armed; the windows open
// at that moment do not count.
class DrawnWatcher : public QObject
{
public:
    void arm()
    {
        m_before.clear();
        for (QWidget* window : QApplication::topLevelWidgets())
            m_before.insert(window);
        m_drawn = nullptr;
        m_armed = true;
    }
    docWindow* drawn() const { return m_drawn; }
    std::function<void()> onDrawn;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (!m_armed || event->type() != QEvent::Paint || !object->isWidgetType())
            return false;
        auto* window = qobject_cast<docWindow*>(static_cast<QWidget*>(object)->window());
        if (!window || m_before.contains(window))
            return false;
        m_armed = false;
        m_drawn = window;
        // Once the whole window has been painted.
        if (onDrawn)
            QTimer::singleShot(0, qApp, onDrawn);
        return false;
    }

private:
    QSet<QWidget*> m_before;
    QPointer<docWindow> m_drawn;
    bool m_armed = false;
};

DrawnWatcher& watcher()
{
    static DrawnWatcher instance;
    return instance;
}

void watchFromTheStart()
{
    qApp->installEventFilter(&watcher());
    watcher().arm();
}

void report(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Opens the file as the program does, again and again, each time until its
// window is drawn, then closes it.
void timeOpens(const QString& path, int runs)
{
    for (int run = 0; run < runs; ++run) {
        watcher().arm();
        QElapsedTimer clock;
        clock.start();
        App()->openFile(path);
        while (!watcher().drawn())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        report(qPrintable(QStringLiteral("opened %1").arg(clock.nsecsElapsed() / 1e6)));
        QPointer<docWindow> window = watcher().drawn();
        window->close();
        // A loop of our own runs no deferred deletes by itself.
        while (window) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

void quit()
{
    report("quit");
    App()->_FileQuit_Action();
}

// Whether every pane is laid out.
bool panesLaidOut()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* document = qobject_cast<docWindow*>(window);
        const auto* layout =
            document ? qobject_cast<PaneLayout*>(document->wpText->document()->documentLayout())
                     : nullptr;
        if (layout && !layout->isLaidOut())
            return false;
    }
    return true;
}

// Looks every few milliseconds, between the program's own steps, until the
// panes are laid out, then waits for the word lists to be read and put in
// place: the program has settled. Then its peak memory, and the end.
void reportWhenSettled()
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll] {
        if (!panesLaidOut())
            return;
        poll->stop();
        spellingModule::finishReading();
        report("settled");
        report(qPrintable(QStringLiteral("peak %1").arg(BenchCompare::peakBytes())));
        quit();
    });
    poll->start(2);
}

enum class Ending { Quit, Exit, Settle };

int runProgram(char* self, const QString& file, Ending ending)
{
    qAddPreRoutine(watchFromTheStart);
    watcher().onDrawn = [ending] {
        report("shown");
        if (ending == Ending::Exit)
            std::_Exit(0);
        if (ending == Ending::Settle)
            reportWhenSettled();
        else
            quit();
    };
    QByteArray fileArgument = file.toLocal8Bit();
    char* argv[] = {self, fileArgument.data(), nullptr};
    int argc = file.isEmpty() ? 1 : 2;
    return _Main(argc, argv);
}

// What the child that times opens is to open, and how often.
QString openPath;
int openRuns = 0;

// Runs while the application object is still being made, so it connects on
// the first turn of the event loop, which comes before the start-up.
void timeOpensOnceStarted()
{
    QTimer::singleShot(0, qApp, [] {
        QObject::connect(App(), &App::startupFinished, qApp, [] {
            QTimer::singleShot(0, qApp, [] {
                timeOpens(openPath, openRuns);
                quit();
            });
        });
    });
}

int runOpens(char* self, const QString& file, int runs)
{
    openPath = file;
    openRuns = runs;
    qAddPreRoutine(watchFromTheStart);
    qAddPreRoutine(timeOpensOnceStarted);
    char* argv[] = {self, nullptr};
    int argc = 1;
    return _Main(argc, argv);
}

// ---- the parent: documents, fresh processes, figures --------------------

bool writeDocument(const QString& path, int words, int wordsPerSection)
{
    return BenchDocument::write(
        path, BenchText::generate(words).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        wordsPerSection);
}

bool writeDocuments(const QString& folder)
{
    for (const Sized& document : documents)
        if (!writeDocument(folder + QLatin1Char('/') + QLatin1String(document.file), document.words,
                           document.wordsPerSection))
            return false;
    return true;
}

class Home : public BenchHome
{
public:
    QString prefsFile() const
    {
        return filePath("XDG_CONFIG_HOME") + QStringLiteral("/Quillet Light Prefs.txt");
    }

    // A child with these arguments: for each line it prints, the milliseconds
    // the line carries or else those from launch to the line; then the time
    // from its last line to its end.
    QList<double> run(const char* self, const QStringList& arguments) const
    {
        QProcess child;
        child.setProcessEnvironment(environment());
        child.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer clock;
        clock.start();
        child.start(QString::fromLocal8Bit(self), arguments);
        QList<double> times;
        double last = 0;
        while (child.waitForReadyRead(120000)) {
            while (child.canReadLine()) {
                const QByteArray line = child.readLine().trimmed();
                last = clock.nsecsElapsed() / 1e6;
                const qsizetype space = line.indexOf(' ');
                times << (space < 0 ? last : line.mid(space + 1).toDouble());
            }
        }
        child.waitForFinished(120000);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ||
            times.isEmpty()) {
            std::fprintf(stderr, "%s failed: %s\n", qPrintable(arguments.join(' ')),
                         child.readAllStandardError().right(2000).constData());
            return {};
        }
        times << clock.nsecsElapsed() / 1e6 - last;
        return times;
    }
};

void printSpread(const char* label, const QList<double>& ms, double goal = 0)
{
    const BenchCompare::Spread s = BenchCompare::spread(ms);
    std::printf("%-56s median %7.1f ms  (min %.1f, max %.1f)", label, s.median, s.min, s.max);
    if (goal > 0)
        std::printf("  [goal <= %.0f ms: %s]", goal, s.median <= goal ? "met" : "missed");
    std::printf("\n");
}

// Adds count recent documents (one file named again and again) and count
// glossary items to the preferences file.
void lengthenLists(const Home& home, int count)
{
    QFile file(home.prefsFile());
    if (!file.open(QIODevice::Append))
        return;
    const QString document = home.filePath("Recent.qll");
    QFile(document).open(QIODevice::WriteOnly);
    for (int n = 0; n < count; ++n) {
        file.write("#recentdoc " + document.toUtf8() + "\n");
        file.write("#glossaryitem item" + QByteArray::number(n) + "\tText of item " +
                   QByteArray::number(n) + "\n");
    }
}

// Start-up with nothing on the command line: the first run in an empty home
// installs everything, the later ones start as a writer's program does.
bool timeStartup(const char* self, const Home& home, int runs, int longLists)
{
    QList<double> starts, exits;
    for (int run = 0; run <= runs; ++run) {
        const QList<double> times = home.run(self, {"--child"});
        if (times.size() != 3)
            return false;
        std::printf("run %d%s: first window %.1f ms, exit %.1f ms\n", run + 1,
                    run == 0 ? " (first run)" : "", times[0], times[2]);
        if (run == 0) {
            if (longLists > 0)
                lengthenLists(home, longLists);
            continue;
        }
        starts << times[0];
        exits << times[2];
    }
    printSpread("start-up until the first window", starts);
    printSpread("exit after it", exits);
    return true;
}

// The whole program with a document on its command line, the sizes taken in
// turn so that a drift of the machine touches each alike: until its window is
// drawn, until it has settled, and its peak memory beside the file's size.
bool timeWholeProgram(const char* self, const Home& home, int runs)
{
    QList<double> shown[std::size(documents)];
    QList<double> settled[std::size(documents)];
    qint64 peak[std::size(documents)] = {};
    for (int run = 0; run < runs; ++run) {
        for (size_t d = 0; d < std::size(documents); ++d) {
            const QList<double> times =
                home.run(self, {"--child-settle", home.filePath(QLatin1String(documents[d].file))});
            if (times.size() != 5)
                return false;
            shown[d] << times[0];
            settled[d] << times[1];
            peak[d] = qMax(peak[d], qint64(times[2]));
        }
    }
    for (size_t d = 0; d < std::size(documents); ++d) {
        const Sized& document = documents[d];
        const QString label = QLatin1String(document.label);
        printSpread(qPrintable(QStringLiteral("program with %1 until its window").arg(label)),
                    shown[d], document.drawnGoal);
        printSpread(qPrintable(QStringLiteral("program with %1 until settled").arg(label)),
                    settled[d], document.settledGoal);
        const qint64 file = QFileInfo(home.filePath(QLatin1String(document.file))).size();
        const QString goal =
            document.memoryGoal > 0
                ? QStringLiteral(" [goal: at most %1x the file]").arg(document.memoryGoal)
                : QString();
        std::printf("memory, program with %s%s: %s\n", qPrintable(label), qPrintable(goal),
                    qPrintable(BenchCompare::peakRow(peak[d], file).replace("text", "file")));
    }
    // Ten times the words should take about ten times as long: the 10M row
    // beside the 1M row of the same sections.
    const auto median = [](const QList<double>& ms) { return BenchCompare::spread(ms).median; };
    std::printf("10M words / 1M words until the window %.1fx, until settled %.1fx [goal: about "
                "10x, linear]\n",
                median(shown[3]) / median(shown[1]), median(settled[3]) / median(settled[1]));
    return true;
}

bool timeOpen(const char* self, const Home& home, int runs)
{
    for (const Sized& document : documents) {
        const QList<double> times =
            home.run(self, {"--child-open", home.filePath(QLatin1String(document.file)),
                            QString::number(runs)});
        if (times.size() != runs + 2)
            return false;
        printSpread(qPrintable(QStringLiteral("openFile of %1 until its window")
                                   .arg(QLatin1String(document.label))),
                    times.mid(0, runs));
    }
    return true;
}

int runAll(int argc, char** argv)
{
    const int longLists =
        argc > 2 && std::strcmp(argv[1], "--long-lists") == 0 ? std::atoi(argv[2]) : 0;
    const Home home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", home.filePath("runtime").toLocal8Bit());
    QApplication application(argc, argv);
    const int runs = BenchCompare::runs();
    if (!writeDocuments(home.filePath(QString())))
        return 1;
    const bool ok = timeStartup(argv[0], home, runs, longLists) &&
                    timeWholeProgram(argv[0], home, runs) && timeOpen(argv[0], home, runs);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const auto is = [&](int at, const char* option) {
        return argc > at && std::strcmp(argv[at], option) == 0;
    };
    const QString argument = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (is(1, "--child"))
        return runProgram(argv[0], argument, Ending::Quit);
    if (is(1, "--child-settle"))
        return runProgram(argv[0], argument, Ending::Settle);
    if (is(1, "--run"))
        return runProgram(argv[0], argument, Ending::Exit);
    if (is(1, "--child-open") && argc > 3)
        return runOpens(argv[0], argument, std::atoi(argv[3]));
    if (is(1, "--documents") && argc > 2) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        return writeDocuments(argument) ? 0 : 1;
    }
    return runAll(argc, argv);
}
