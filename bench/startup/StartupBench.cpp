// Start-up and exit of the whole program, measured on fresh processes: the
// first run (empty home: defaults, full install), then ordinary runs; with
// "--long-lists N" the later runs read a preferences file that has N more
// recent documents and N more glossary items than the first run wrote. Each
// child runs the program's own entry routine under the offscreen platform
// and reports once the start-up has run and its first window is up; the
// parent times launch to that report, and the report to the process's end.

#include "app/AppMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const int runs = 6;

// Queued behind the start-up, which the entry routine queues first.
void reportWhenStarted()
{
    QMetaObject::invokeMethod(
        qApp,
        [] {
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    int windows = 0;
                    for (QWindow* window : QGuiApplication::topLevelWindows())
                        windows += window->isVisible() ? 1 : 0;
                    std::printf("started %d\n", windows);
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// Adds count recent documents (one file named again and again) and count
// glossary items to the preferences file.
void lengthenLists(const QString& prefsFile, const QString& document, int count)
{
    QFile file(prefsFile);
    if (!file.open(QIODevice::Append))
        return;
    QFile(document).open(QIODevice::WriteOnly);
    for (int n = 0; n < count; ++n) {
        file.write("#recentdoc " + document.toUtf8() + "\n");
        file.write("#glossaryitem item" + QByteArray::number(n) + "\tText of item " +
                   QByteArray::number(n) + "\n");
    }
}

int runChildren(const char* self, int longLists)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        env.insert(name, home.filePath(name));
    env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    QDir().mkpath(home.filePath("runtime"));
    QFile::setPermissions(home.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert("QT_QPA_PLATFORM", "offscreen");

    QList<double> starts, exits;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        child.start(QString::fromLocal8Bit(self), {"--child"});
        if (!child.waitForReadyRead(60000)) {
            std::fprintf(stderr, "run %d gave no report\n", run + 1);
            return 1;
        }
        const double started = clock.nsecsElapsed() / 1e6;
        const QByteArray report = child.readLine().trimmed();
        child.waitForFinished(60000);
        const double ended = clock.nsecsElapsed() / 1e6;
        std::printf("run %d%s: start-up %.1f ms (%s), exit %.1f ms\n", run + 1,
                    run == 0 ? " (first run)" : "", started, report.constData(), ended - started);
        if (run > 0) {
            starts << started;
            exits << ended - started;
        } else if (longLists > 0) {
            lengthenLists(home.filePath("XDG_CONFIG_HOME") + "/Quillet Light Prefs.txt",
                          home.filePath("Recent.qll"), longLists);
        }
    }
    std::printf("median of the later runs: start-up %.1f ms, exit %.1f ms\n", median(starts),
                median(exits));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) {
        qAddPreRoutine(reportWhenStarted);
        int childArgc = 1;
        return _Main(childArgc, argv);
    }
    QCoreApplication application(argc, argv);
    const int longLists =
        argc > 2 && std::strcmp(argv[1], "--long-lists") == 0 ? std::atoi(argv[2]) : 0;
    return runChildren(argv[0], longLists);
}
