/*
 * Tests how a later launch of the program hands its files and scripts to the one already running.
 * This process plays the running program: it listens on an InstanceChannel connected to its own
 * App, while launch() starts the real binary and keeps the event loop turning so that the channel
 * can answer. The documents then open here, often after the launch has ended, so the checks wait
 * for them. Each test starts with no documents and a listening channel, and one that closes the
 * channel has to open it again.
 */
#include "TestFiles.h"
#include "app/App.h"
#include "app/AppMain.h"
#include "app/AppTestMain.h"
#include "app/CommandLine.h"
#include "app/HandOverQueue.h"
#include "app/ProgramLaunch.h"
#include "document/DocFixture.h"
#include "framework/InstanceChannel.h"
#include "lifecycle/fileModule.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <future>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A 20 KB RTF document: its import turns the event loop.
QByteArray rtfDocument()
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\f0 ";
    while (rtf.size() < 20000)
        rtf += "A paragraph of the story, {\\b bold} and {\\i italic}.\\par\n";
    // Closes the group that the very first brace opened.
    return rtf + "}";
}

// A program of another version holding the channel: it refuses every
// message it is sent.
class RefusingProgram
{
public:
    // Binds the socket under the channel's own name, so whoever held that name must have let go of
    // it before.
    explicit RefusingProgram(const QString& name) : m_path(QFile::encodeName(name))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path field has a fixed size; qstrncpy cuts a longer path and still ends it with a
        // zero byte.
        qstrncpy(address.sun_path, m_path.constData(), sizeof address.sun_path);
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 8);
        // Started last, when the socket already listens, because the thread calls accept on it at
        // once.
        m_serving = std::thread([this] {
            for (int client; (client = ::accept(m_listener, nullptr, nullptr)) >= 0;) {
                char header[4];
                // A message starts with its length as four bytes, highest first. A header that
                // does not arrive whole counts as length 0, and the refusal goes out straight
                // away.
                quint32 left = ::read(client, header, 4) == 4 ? qFromBigEndian<quint32>(header) : 0;
                // The whole body is read before the answer, so the sender is not cut off while
                // still writing. A body of 5000 bytes takes at least two reads, as one read takes
                // at most 4096; end of data or an error sets the rest to 0 and ends the loop.
                for (char bytes[4096]; left > 0;) {
                    const ssize_t got = ::read(client, bytes, qMin<quint32>(left, sizeof bytes));
                    left = got > 0 ? left - quint32(got) : 0;
                }
                (void)::write(client, "R", 1);
                ::close(client);
            }
        });
    }
    ~RefusingProgram()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        // The shutdown above makes the waiting accept fail, which ends the thread's loop; without
        // it this join would wait for ever. The socket is closed only after the thread has stopped
        // using it, and removing its file frees the name for the next listener.
        m_serving.join();
        ::close(m_listener);
        ::unlink(m_path.constData());
    }
    // The object owns a socket and a thread that holds its address, so it must not be copied.
    RefusingProgram(const RefusingProgram&) = delete;
    RefusingProgram& operator=(const RefusingProgram&) = delete;

private:
    QByteArray m_path;
    int m_listener;
    std::thread m_serving;
};

} // namespace

// The running program is this test's application object; a later launch is
// the real program, started in the same private home.
class HandOverTest : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    InstanceChannel channel;

    // Runs the program and serves the channel while it runs; its exit code.
    int launch(const QStringList& arguments, QByteArray* output = nullptr)
    {
        QProcess later;
        // Output is caught only for a caller that wants to look at it; otherwise it goes through
        // to the test's own output.
        later.setProcessChannelMode(output ? QProcess::SeparateChannels
                                           : QProcess::ForwardedChannels);
        later.start(QStringLiteral(QUILLET_BINARY), arguments);
        if (!later.waitForStarted())
            return -1;
        // Waiting on the signal turns this process's event loop, and the channel needs that to
        // answer. A blocking wait would leave the launch waiting for an answer while this side
        // waits for the launch.
        QSignalSpy ended(&later, &QProcess::finished);
        if (!ended.wait(20000))
            return -1;
        if (output)
            *output = later.readAllStandardOutput() + later.readAllStandardError();
        // A crash, a failed start and a timeout all give -1, which no exit code expected here
        // equals.
        return later.exitStatus() == QProcess::NormalExit ? later.exitCode() : -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(channel.listen());
        QVERIFY(channel.isListening());
        // From here on, whatever a later launch sends reaches this process's App.
        connectLaterLaunches(channel, *App());
        App()->Event_Open();
        QVERIFY(!App()->splash);
        // The tests count windows from zero, so whatever opening the program brought up has to go.
        closeDocuments();
    }

    void cleanup() { closeDocuments(); }

    void filesOfALaterLaunchOpenHere()
    {
        const QString rtf = folder.filePath("story.rtf");
        writeBytes(rtf, rtfDocument());
        QCOMPARE(launch({rtf}), 0);
        // The launch ends once its files are handed over, while the import goes on here, so the
        // window may come later.
        QTRY_COMPARE(documentWindows().size(), 1);

        QStringList many;
        for (int i = 0; i < 50; ++i) {
            many << folder.filePath(QString("note %1.txt").arg(i));
            writeBytes(many.last(), "a note\n");
        }
        QCOMPARE(launch(many), 0);
        // The fifty notes and the RTF document that is still open.
        QTRY_COMPARE(documentWindows().size(), 51);
    }

    void aLaterLaunchRunsAScriptHere()
    {
        // The script adds a section to the front document, so there has to be one.
        App()->newDoc();
        QCOMPARE(documentWindows().size(), 1);
        const QString script = folder.filePath("add.qsc");
        writeBytes(script, "Dim ok As Boolean = newSection(\"Handed over\", \"by a script\")\n");
        QCOMPARE(launch({"--do-script", script}), 0);
        QTRY_VERIFY(sectionNames(*documentWindows().first()).contains("Handed over"));

        QByteArray output;
        // The launch itself reports a script that does not exist, with exit code 1 and a line on
        // its output.
        QCOMPARE(launch({"--do-script", folder.filePath("none.qsc")}, &output), 1);
        QVERIFY2(output.contains("none.qsc: no such file"), output);
    }

    // The script comes in while its documents still open (an import turns
    // the event loop): it acts on them once they are there, the last in front.
    void aScriptHandedOverWithDocumentsActsOnThem()
    {
        const QString first = folder.filePath("first.rtf");
        const QString second = folder.filePath("second.rtf");
        writeBytes(first, rtfDocument());
        writeBytes(second, rtfDocument());
        const QString script = folder.filePath("mark.qsc");
        writeBytes(script, "Dim ok As Boolean = newSection(\"Marked\", \"by a script\")\n");
        QCOMPARE(launch({"--do-script", script, first, second}), 0);
        QTRY_COMPARE(documentWindows().size(), 2);
        const auto marked = [](const docWindow* window) {
            return sectionNames(*window).contains("Marked");
        };
        // The front document is asked for again on each try, since it changes while the documents
        // are opening.
        QTRY_VERIFY(marked(App()->returnFrontDoc()));
        const QList<docWindow*> windows = documentWindows();
        // One marked window of two shows that the script did not also act on the document behind.
        QCOMPARE(std::count_if(windows.cbegin(), windows.cend(), marked), 1);
        QCOMPARE(App()->returnFrontDoc()->ubound(), 2);
    }

    // Answers to help and version end with 0, errors in the arguments with 2. Help wins over a
    // file named beside it, and the toolkit's own options must not be reported as unknown.
    void optionsAnswerWithoutStartingTheProgram_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("help") << QStringList{"--help"} << 0
                              << QByteArray("Usage: quillet-light [OPTION]... [FILE]...");
        QTest::newRow("short help") << QStringList{"-h", "x.qll"} << 0 << QByteArray("--do-script");
        QTest::newRow("help names the maintainer")
            << QStringList{"--help"} << 0 << QByteArray("Report bugs to <" QUILLET_CONTACT ">.");
        QTest::newRow("version") << QStringList{"--version"} << 0
                                 << QByteArray("Quillet Light " QUILLET_VERSION "\n");
        QTest::newRow("toolkit options") << QStringList{"-style", "Fusion", "-reverse", "--version"}
                                         << 0 << QByteArray("Quillet Light");
        QTest::newRow("unknown option")
            << QStringList{"--frobnicate"} << 2
            << QByteArray("quillet-light: Unknown option 'frobnicate'.\n"
                          "Try 'quillet-light --help' for more information.");
        QTest::newRow("script without its file")
            << QStringList{"--do-script"} << 2 << QByteArray("Missing value after '--do-script'");
    }

    void optionsAnswerWithoutStartingTheProgram()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, shown);
        // No display: the answer must not need one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With this platform and no DISPLAY, creating a GUI application would end the program, so
        // an answer shows that the options were dealt with before that.
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.remove("DISPLAY");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUILLET_BINARY), arguments);
        QVERIFY(program.waitForFinished(10000));
        // Both streams are joined, so the rows need not say which one an answer goes to.
        const QByteArray output = program.readAllStandardOutput() + program.readAllStandardError();
        QCOMPARE(program.exitCode(), exitCode);
        QVERIFY2(output.contains(shown), output);
        QCOMPARE(documentWindows().size(), 0);
    }

    // While as many files wait to open as the program holds, later launches
    // are asked to wait rather than pile up; they are taken again once the
    // files are through.
    void aFullQueueAsksLaunchesToWait()
    {
        fileModule::busy = true; // a save under way holds the files back
        // Fills the queue to its limit; while busy is set, none of these files is taken out of it.
        for (int i = 0; i < HandOverQueue::MaxWaiting; ++i)
            App()->Event_OpenDocument(folder.filePath(QString("waiting %1.qll").arg(i)));
        // sendOpenFiles blocks until it has an answer, and the answer comes from this thread's
        // event loop. It therefore runs on a thread of its own, while this one polls for the
        // result and processes events in between.
        const auto send = [this] {
            std::future<InstanceChannel::Answer> sent = std::async(std::launch::async, [this] {
                return InstanceChannel::sendOpenFiles({folder.filePath("late.qll")},
                                                      channel.serverName(), 5000);
            });
            while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            return sent.get();
        };
        QCOMPARE(send(), InstanceChannel::Answer::Later);
        fileModule::busy = false;
        // The queue empties as the event loop turns, so the second attempt has to wait until
        // launches are taken again.
        QTRY_VERIFY(App()->takesHandOvers());
        QCOMPARE(send(), InstanceChannel::Answer::Accepted);
    }

    // A launch that cannot hand its file over says so where the user looks,
    // in a message box of its own naming the file, not only on its output.
    void aLaunchThatCannotHandOverSaysSo()
    {
        // Gives up the server name so that the refusing program can bind to it.
        channel.close();
        QStringList shown;
        {
            // The inner block ends this program, and with it its hold on the name, before the
            // channel listens again below.
            const RefusingProgram other(channel.serverName());
            Seams::Hooks hooks;
            hooks.message = [&shown](QWidget*, const Seams::MessageSpec& spec) {
                shown << spec.text;
                return 0;
            };
            const Seams::ScopedHooks answering(hooks);
            CommandLine command;
            command.files = {folder.filePath("story.qll")};
            // Has to be set before the launch that prints the warning; the test also fails if the
            // warning does not come.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not read the request"));
            // Made in this process and not through the binary, so that the hook above sees the
            // message box.
            const ProgramLaunch launch(*App(), command);
            QVERIFY(launch.endsHere());
            QCOMPARE(launch.exitCode(), 1);
        }
        QCOMPARE(shown, QStringList(QStringLiteral("Quillet Light is already running but could "
                                                   "not read the request, so “%1” was not opened.")
                                        .arg(folder.filePath("story.qll"))));
        QVERIFY(channel.listen());
    }
};

// The tests need the program's own application object, which the usual Qt Test main would not
// create.
int main(int argc, char** argv)
{
    return runWithApplication<HandOverTest>(argc, argv);
}

#include "HandOverTest.moc"
