#include "framework/InstanceChannel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <atomic>
#include <future>
#include <memory>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Answer = InstanceChannel::Answer;

// Runs a blocking send on its own thread while this thread's event loop
// serves the running side; the answer.
template <typename F> Answer answerWhileServing(F send)
{
    std::future<Answer> sent = std::async(std::launch::async, send);
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return sent.get();
}

// Whether the request was taken.
template <typename F> bool sendWhileServing(F send)
{
    return answerWhileServing(send) == Answer::Accepted;
}

QByteArray frame(const QByteArray& payload, quint32 length)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(length, bytes.data());
    return bytes + payload;
}

// A client of the channel that has sent the bytes.
std::unique_ptr<QLocalSocket> sending(const QString& name, const QByteArray& bytes)
{
    auto client = std::make_unique<QLocalSocket>();
    client->connectToServer(name);
    if (client->waitForConnected(1000))
        client->write(bytes);
    return client;
}

// Keeps finished connections from being deleted while it lives, as a modal
// loop does with the deletes posted before it began.
class HeldDeletes : public QObject
{
public:
    HeldDeletes() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::DeferredDelete && qobject_cast<QLocalSocket*>(watched);
    }
};

} // namespace

class InstanceChannelTest : public QObject
{
    Q_OBJECT

    QString name;

private slots:
    void init() { name = QDir::tempPath() + QStringLiteral("/channel-test.socket"); }

    void nameIsPrivateToTheUser()
    {
        const QString defaultName = InstanceChannel::defaultName();
        QVERIFY(defaultName.contains(QString::number(::getuid())));
        QCOMPARE(QFileInfo(defaultName).absolutePath(),
                 QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR")).absoluteFilePath());
        InstanceChannel running(name);
        QVERIFY(running.listen());
        const QFileInfo socket(name);
        QVERIFY(socket.exists());
        QCOMPARE(socket.permissions() &
                     (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                 QFile::Permissions());
    }

    // A program on another display (another X server, a remote session) is
    // not the one a launch hands over to; the same display by another
    // spelling is.
    void eachDisplayHasAChannelOfItsOwn()
    {
        qputenv("DISPLAY", ":7");
        qputenv("WAYLAND_DISPLAY", "wayland-1");
        const QString plain = InstanceChannel::nameOn("offscreen");
        QCOMPARE(InstanceChannel::nameOn("minimal"), plain);
        QCOMPARE(plain, QFileInfo(plain).absolutePath() +
                            QStringLiteral("/quillet-light-%1.socket").arg(::getuid()));
        QCOMPARE(InstanceChannel::nameOn("xcb", ":7.0"), InstanceChannel::nameOn("xcb"));
        QCOMPARE(InstanceChannel::nameOn("xcb", "unix:7"), InstanceChannel::nameOn("xcb"));
        QCOMPARE(InstanceChannel::nameOn("wayland", "wayland-1"),
                 InstanceChannel::nameOn("wayland"));
        const QString longPath = "/run/user/1000/" + QString(120, 'w');
        const QStringList names{plain,
                                InstanceChannel::nameOn("xcb"),
                                InstanceChannel::nameOn("xcb", ":8"),
                                InstanceChannel::nameOn("xcb", "localhost:10.0"),
                                InstanceChannel::nameOn("wayland"),
                                InstanceChannel::nameOn("wayland", longPath),
                                InstanceChannel::nameOn("wayland", longPath + "x")};
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        for (const QString& name : names) {
            QCOMPARE(QFileInfo(name).absolutePath(), QFileInfo(plain).absolutePath());
            QVERIFY2(QFile::encodeName(name).size() <= 100, qPrintable(name));
        }
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");

        // A launch on display 8 runs a program of its own while one runs on 7.
        InstanceChannel onSeven(InstanceChannel::nameOn("xcb", ":7"));
        QVERIFY(onSeven.listen() && onSeven.isListening());
        InstanceChannel onEight(InstanceChannel::nameOn("xcb", ":8"));
        QVERIFY(onEight.listen() && onEight.isListening());
        InstanceChannel onSevenAgain(InstanceChannel::nameOn("xcb", ":7.0"));
        QVERIFY(!onSevenAgain.listen());
    }

    void aSocketThatCannotBeMadeLeavesTheProgramAlone()
    {
        // Not "another program runs": the program must start on its own.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No hand-over from later launches"));
        InstanceChannel alone(QDir::tempPath() + "/no such folder/x.socket");
        QVERIFY(alone.listen());
        QVERIFY(!alone.isListening());
        InstanceChannel unnamed(QString{});
        QVERIFY(unnamed.listen());
        QCOMPARE(InstanceChannel::sendOpenFiles({"/x"}, QString(), 200), Answer::Gone);
    }

    void secondLaunchHandsOverFilesAndScripts()
    {
        InstanceChannel running(name);
        QVERIFY(running.listen());
        InstanceChannel second(name);
        QVERIFY(!second.listen()); // the first one answers

        QSignalSpy files(&running, &InstanceChannel::openFiles);
        QSignalSpy scripts(&running, &InstanceChannel::doScript);
        const QStringList paths{"/home/u/My Novel.qll",
                                QStringLiteral("/tmp/\u00e9t\u00e9\nodd.txt"), "relative.qll"};
        QVERIFY(sendWhileServing([&] { return InstanceChannel::sendOpenFiles(paths, name); }));
        QCOMPARE(files.count(), 1);
        const QStringList got = files.first().first().toStringList();
        QCOMPARE(got.mid(0, 2), paths.mid(0, 2));
        QCOMPARE(got[2], QDir::current().absoluteFilePath("relative.qll"));

        const QString script = QStringLiteral("MsgBox \"hi\"\rPrint 1");
        QVERIFY(sendWhileServing([&] { return InstanceChannel::sendDoScript(script, name); }));
        QCOMPARE(scripts.count(), 1);
        QCOMPARE(scripts.first().first().toString(), script);
    }

    void aLeftoverSocketIsReplaced()
    {
        // A socket file nobody serves, as a crashed program leaves it.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(name).constData(), sizeof address.sun_path);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        QVERIFY(QFileInfo::exists(name));

        InstanceChannel fresh(name);
        QVERIFY(fresh.listen());
        QSignalSpy files(&fresh, &InstanceChannel::openFiles);
        QVERIFY(sendWhileServing([&] { return InstanceChannel::sendOpenFiles({"/x"}, name); }));
        QCOMPARE(files.count(), 1);
        // Nobody serving: the send fails rather than waits.
        QCOMPARE(InstanceChannel::sendOpenFiles({"/x"}, name + ".none", 200), Answer::Gone);
    }

    // Opening a file or running a script turns the event loop, which deletes
    // the finished connection: that must not be the one still delivering.
    void requestsRunAfterTheirConnectionIsClosed()
    {
        InstanceChannel running(name);
        QVERIFY(running.listen());
        QStringList opened;
        connect(&running, &InstanceChannel::openFiles, this, [&](const QStringList& paths) {
            QTest::qWait(20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            opened << paths;
        });
        QVERIFY(sendWhileServing([&] { return InstanceChannel::sendOpenFiles({"/a.rtf"}, name); }));
        QTRY_COMPARE(opened, QStringList{"/a.rtf"});
    }

    void manyLaunchesAtOnceAreAllServed()
    {
        InstanceChannel running(name);
        QVERIFY(running.listen());
        QStringList opened;
        int mostConnections = 0;
        connect(&running, &InstanceChannel::openFiles, this, [&](const QStringList& paths) {
            mostConnections = qMax(mostConnections, running.connectionCount());
            QCoreApplication::processEvents();
            opened << paths;
        });
        constexpr int launches = 100;
        // Qt threads: a sender whose connection waits in the queue retries
        // on a timer.
        std::atomic<int> taken = 0;
        std::vector<std::unique_ptr<QThread>> sends;
        for (int i = 0; i < launches; ++i) {
            sends.emplace_back(QThread::create([&, i] {
                taken += InstanceChannel::sendOpenFiles({QString("/docs/%1.qll").arg(i)}, name) ==
                         Answer::Accepted;
            }));
            sends.back()->start();
        }
        for (const auto& sent : sends)
            while (!sent->wait(0))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCOMPARE(taken.load(), launches);
        QTRY_COMPARE(opened.size(), launches);
        QCOMPARE(QSet<QString>(opened.begin(), opened.end()).size(), launches);
        QVERIFY(mostConnections <= InstanceChannel::MaxConnections);
    }

    // Message boxes shown one inside another (one for each of a burst of
    // launches) hold back the deletion of the connections they answered:
    // the channel goes on taking launches all the same.
    void heldBackDeletionsDoNotStopTheChannel()
    {
        InstanceChannel running(name);
        QVERIFY(running.listen());
        const HeldDeletes modalLoops;
        QSignalSpy files(&running, &InstanceChannel::openFiles);
        constexpr int launches = 3 * InstanceChannel::MaxConnections;
        std::atomic<int> taken = 0;
        const std::unique_ptr<QThread> sends(QThread::create([&] {
            for (int i = 0; i < launches; ++i)
                taken +=
                    InstanceChannel::sendOpenFiles({"/gone.qll"}, name, 2000) == Answer::Accepted;
        }));
        sends->start();
        while (!sends->wait(0))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCOMPARE(taken.load(), launches);
        QCOMPARE(files.count(), launches);
    }

    // Every message a connection brings is answered in order and carried
    // out; a damaged one among them is refused.
    void everyMessageOfAConnectionIsAnswered()
    {
        InstanceChannel running(name);
        QVERIFY(running.listen());
        QSignalSpy files(&running, &InstanceChannel::openFiles);
        QSignalSpy scripts(&running, &InstanceChannel::doScript);
        const QByteArray path = "/a.qll";
        QByteArray open = "O" + QByteArray(4, '\0') + path;
        qToBigEndian(quint32(path.size()), open.data() + 1);
        const std::unique_ptr<QLocalSocket> client = sending(
            name, frame(open, open.size()) + frame("S1", 2) + frame("X", 1) + frame("Sbeep", 5));
        QByteArray answers;
        QTRY_COMPARE(answers += client->readAll(), QByteArray("AARA"));
        QTRY_COMPARE(scripts.count(), 2);
        QCOMPARE(files.count(), 1);
        QCOMPARE(files.first().first().toStringList(), QStringList{"/a.qll"});
        QCOMPARE(scripts[1].first().toString(), QStringLiteral("beep"));
    }

    // A launch that stopped waiting before its message was read has told
    // its user the file was not opened: it does not open behind their back.
    void aLaunchThatGaveUpIsNotCarriedOut()
    {
        InstanceChannel running(name);
        QVERIFY(running.listen());
        QSignalSpy scripts(&running, &InstanceChannel::doScript);
        QVERIFY(sending(name, frame("Sbeep", 5))->flush());
        QTest::qWait(200);
        QCOMPARE(scripts.count(), 0);
        QTRY_COMPARE(running.connectionCount(), 0);
    }

    // A program that takes nothing now (it is quitting) tells its launches
    // to try again; once it has closed, they find the channel free.
    void aProgramTakingNothingNowSaysSo()
    {
        InstanceChannel running(name);
        QVERIFY(running.listen());
        bool taking = false;
        running.setAdmission([&] { return taking; });
        QSignalSpy files(&running, &InstanceChannel::openFiles);
        const auto send = [&] {
            return answerWhileServing([&] { return InstanceChannel::sendOpenFiles({"/x"}, name); });
        };
        QCOMPARE(send(), Answer::Later);
        QCOMPARE(files.count(), 0);
        taking = true;
        QCOMPARE(send(), Answer::Accepted);
        QCOMPARE(files.count(), 1);
        running.close();
        QCOMPARE(send(), Answer::Gone);
        InstanceChannel next(name);
        QVERIFY(next.listen() && next.isListening());
    }

    // Silent or half-sent connections are served a few at a time and closed
    // when idle; a real launch still gets through behind them.
    void silentConnectionsAreBoundedAndClosed()
    {
        InstanceChannel running(name);
        running.setTimeout(200);
        QVERIFY(running.listen());
        QSignalSpy files(&running, &InstanceChannel::openFiles);
        std::vector<std::unique_ptr<QLocalSocket>> silent;
        for (int i = 0; i < 3 * InstanceChannel::MaxConnections; ++i) {
            auto client = std::make_unique<QLocalSocket>();
            client->connectToServer(name);
            QVERIFY(client->waitForConnected(1000));
            if (i % 2)
                client->write(frame(QByteArray(1000, 'O'), InstanceChannel::MaxMessageSize));
            silent.push_back(std::move(client));
        }
        QTest::qWait(50);
        QCOMPARE(running.connectionCount(), InstanceChannel::MaxConnections);
        QVERIFY(sendWhileServing([&] { return InstanceChannel::sendOpenFiles({"/x"}, name); }));
        for (const auto& client : silent)
            QTRY_COMPARE(client->state(), QLocalSocket::UnconnectedState);
        QTRY_COMPARE(running.connectionCount(), 0);
        QCOMPARE(files.count(), 1);
    }

    // Clients that send a byte now and then are closed once their message's
    // time is up, however they keep it busy; a real launch gets through.
    void slowDripsDoNotHoldTheChannel()
    {
        InstanceChannel running(name);
        running.setTimeout(300);
        QVERIFY(running.listen());
        const QByteArray message = frame(QByteArray(100, 'O'), 100);
        std::vector<std::unique_ptr<QLocalSocket>> drips;
        for (int i = 0; i < InstanceChannel::MaxConnections; ++i) {
            drips.push_back(std::make_unique<QLocalSocket>());
            drips.back()->connectToServer(name);
            QVERIFY(drips.back()->waitForConnected(1000));
        }
        QTimer drip;
        qsizetype sent = 0;
        connect(&drip, &QTimer::timeout, this, [&] {
            for (const auto& client : drips)
                if (client->state() == QLocalSocket::ConnectedState)
                    client->write(message.mid(sent, 1));
            ++sent;
        });
        drip.start(50);
        QVERIFY(
            sendWhileServing([&] { return InstanceChannel::sendOpenFiles({"/x"}, name, 3000); }));
        for (const auto& client : drips)
            QTRY_COMPARE(client->state(), QLocalSocket::UnconnectedState);
        QVERIFY(sent < message.size());
    }

    // A program whose event loop is held up by long work, with its backlog
    // of connections full, still owns the channel: a later launch hands over
    // to it and waits for its answer.
    void aBusyProgramKeepsTheChannel()
    {
        InstanceChannel running(name);
        QVERIFY(running.listen());
        QSignalSpy files(&running, &InstanceChannel::openFiles);
        std::vector<int> waiting;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(name).constData(), sizeof address.sun_path);
        for (;;) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                QCOMPARE(errno, EAGAIN);
                ::close(fd);
                break;
            }
            waiting.push_back(fd);
        }
        InstanceChannel later(name);
        QVERIFY(!later.listen());
        QVERIFY(!later.isListening());
        QVERIFY(running.isListening());

        std::future<Answer> sent = std::async(std::launch::async, [&] {
            return InstanceChannel::sendOpenFiles({"/late.qll"}, name);
        });
        QThread::msleep(500); // the long work goes on
        for (int fd : waiting)
            ::close(fd);
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCOMPARE(sent.get(), Answer::Accepted);
        QTRY_COMPARE(files.count(), 1);
        QCOMPARE(files.first().first().toStringList(), QStringList{"/late.qll"});
    }

    void hostileInputIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("answered");
        QTest::newRow("length beyond the bound") << frame("O", 0x7fffffff) << false;
        QTest::newRow("zero length") << frame("", 0) << false;
        QTest::newRow("unknown kind") << frame("X", 1) << true;
        QTest::newRow("path longer than the message") << frame(QByteArray("O\0\0\0"
                                                                          "\x50"
                                                                          "ab",
                                                                          7),
                                                               7)
                                                      << true;
        QTest::newRow("cut length field") << frame(QByteArray("O\0\0", 3), 3) << true;
        QTest::newRow("bad UTF-8") << frame(QByteArray("S\xff\xfe", 3), 3) << true;
        QTest::newRow("no paths") << frame("O", 1) << true;
    }

    void hostileInputIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, answered);
        InstanceChannel running(name);
        running.setTimeout(300);
        QVERIFY(running.listen());
        QSignalSpy files(&running, &InstanceChannel::openFiles);
        QSignalSpy scripts(&running, &InstanceChannel::doScript);
        const std::unique_ptr<QLocalSocket> client = sending(name, bytes);
        QTRY_COMPARE(client->state(), QLocalSocket::UnconnectedState);
        QCOMPARE(client->readAll(), answered ? QByteArray("R") : QByteArray());
        QCOMPARE(files.count() + scripts.count(), 0);
    }
};

QTEST_MAIN(InstanceChannelTest)
#include "InstanceChannelTest.moc"
