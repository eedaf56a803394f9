// Start-up and open of the whole program, measured on fresh processes in a
// private home, each running the program's own entry routine under the
// offscreen platform. A run counts as up once its first document window has
// been drawn.
//   bench_startup                 every row below
//   bench_startup --long-lists N  the runs after the first read a preferences
//                                 file with N more recent documents and N more
//                                 glossary items than the first run wrote
//   bench_startup --documents DIR writes the 100k- and 1M-word documents
//   bench_startup --run [FILE]    one run of the program, with FILE on its
//                                 command line, that ends the moment its first
//                                 document window is drawn: the command for a
//                                 whole-process timer (set HOME, the XDG
//                                 folders and QT_QPA_PLATFORM as for a test)

#include "BenchCompare.h"
#include "BenchHome.h"
#include "BenchText.h"

#include "app/App.h"
#include "app/AppMain.h"
#include "document/SectionListBox.h"
#include "document/TextClass.h"
#include "document/docWindow.h"
#include "lifecycle/fileModule.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double goalMs = 500;
constexpr int wordsPerSection = 10000;

struct Sized
{
    const char* label;
    int words;
    const char* file;
};
const Sized documents[] = {{"100k words", 100000, "bench-100k.qll"},
                           {"1M words", 1000000, "bench-1M.qll"}};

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

int runProgram(char* self, const QString& file, bool quitWhenDrawn)
{
    qAddPreRoutine(watchFromTheStart);
    watcher().onDrawn = [quitWhenDrawn] {
        report("shown");
        if (quitWhenDrawn)
            std::_Exit(0);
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

QString sectionText(const QStringList& paragraphs, qsizetype& next, int words)
{
    QString text;
    int counted = 0;
    while (counted < words && next < paragraphs.size()) {
        const QString& paragraph = paragraphs[next++];
        text += paragraph + QLatin1Char('\r');
        counted += int(paragraph.count(QLatin1Char(' ')) + 1);
    }
    return text;
}

bool writeDocument(const QString& path, int words)
{
    const QStringList paragraphs =
        BenchText::generate(words).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QPointer<docWindow> window = new docWindow();
    qsizetype next = 0;
    for (int n = 1; next < paragraphs.size(); ++n) {
        auto section = std::make_shared<TextClass>();
        section->name = QStringLiteral("Chapter %1").arg(n);
        section->text = sectionText(paragraphs, next, wordsPerSection);
        window->theText.append(section);
        window->topicsList->AddRow(section->name);
    }
    const QString error = fileModule::saveTheDocumentXML(window, path, QStringLiteral("QLL1.0"));
    delete window;
    if (!error.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
    return error.isEmpty();
}

bool writeDocuments(const QString& folder)
{
    for (const Sized& document : documents)
        if (!writeDocument(folder + QLatin1Char('/') + QLatin1String(document.file),
                           document.words))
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

void printSpread(const char* label, const QList<double>& ms, bool withGoal = false)
{
    const BenchCompare::Spread s = BenchCompare::spread(ms);
    std::printf("%-44s median %7.1f ms  (min %.1f, max %.1f)", label, s.median, s.min, s.max);
    if (withGoal)
        std::printf("  [goal <= %.0f ms: %s]", goalMs, s.median <= goalMs ? "met" : "missed");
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
// turn so that a drift of the machine touches each alike.
bool timeWholeProgram(const char* self, const Home& home, int runs)
{
    QList<double> shown[std::size(documents)];
    for (int run = 0; run < runs; ++run) {
        for (size_t d = 0; d < std::size(documents); ++d) {
            const QList<double> times =
                home.run(self, {"--child", home.filePath(QLatin1String(documents[d].file))});
            if (times.size() != 3)
                return false;
            shown[d] << times[0];
        }
    }
    for (size_t d = 0; d < std::size(documents); ++d)
        printSpread(qPrintable(QStringLiteral("program with %1 until its window")
                                   .arg(QLatin1String(documents[d].label))),
                    shown[d], true);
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
        return runProgram(argv[0], argument, false);
    if (is(1, "--run"))
        return runProgram(argv[0], argument, true);
    if (is(1, "--child-open") && argc > 3)
        return runOpens(argv[0], argument, std::atoi(argv[3]));
    if (is(1, "--documents") && argc > 2) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        return writeDocuments(argument) ? 0 : 1;
    }
    return runAll(argc, argv);
}
