/*
 * Runs the update check from fetching the feed to keeping or refusing a download, against servers
 * on the loopback address. A test stores pages in FeedServer and calls check, which shows the
 * window and waits until it has gone; the test then compares the recorded messages, beeps and
 * opened addresses, and the files in the download folder. Hooks installed by init make those
 * records and choose the buttons, so init has to run before each test and cleanup after it.
 * EndlessSender plays a server that sends or promises too much. The helpers of updateFeed that
 * need no network are called directly.
 */
#include "framework/Seams.h"
#include "lifecycle/FileSizeLimit.h"
#include "prefs/UpdateSettings.h"
#include "prefs/updateFeed.h"
#include "prefs/updateWindow.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <atomic>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Answers every request on loopback with the page stored for its path, or
// with a redirect to the address stored for it.
class FeedServer : public QTcpServer
{
public:
    // Keyed by the path as it stands in the request line, with its leading slash.
    QHash<QString, QByteArray> pages;
    QHash<QString, QByteArray> redirects;
    // Applies to all answers except redirects, the feed included: a test that sets 404 for a
    // download gets its feed with 404 as well.
    int status = 200;
    // Lets a test show that no connection was made at all.
    int connections = 0;

    FeedServer()
    {
        // No port is named, so the system picks a free one, and base() builds the address from it.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            ++connections;
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // Takes what has arrived as the whole request, because only the path is used: "GET
                // /real.xml HTTP/1.1" split at spaces has it at index 1. With value() a line
                // without spaces gives an empty path.
                const QByteArray request = socket->readAll();
                const QString path = QString::fromLatin1(request.split(' ').value(1));
                socket->write(answer(path));
                // Closes only after the waiting bytes are written, so the answer is not cut short,
                // and keeps the promise of "Connection: close".
                socket->disconnectFromHost();
            });
        });
    }

    QByteArray answer(const QString& path) const
    {
        // A redirect wins over a page stored for the same path.
        if (redirects.contains(path))
            return "HTTP/1.1 302 Found\r\nLocation: " + redirects.value(path) +
                   "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        // A path without a page gets an empty body under the current status, not a 404 of its own.
        const QByteArray body = pages.value(path);
        return "HTTP/1.1 " + QByteArray::number(status) +
               " X\r\nContent-Type: text/xml\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
};

// Sends a download over a socket of its own on a thread of its own, as fast
// as the other side reads: without a length, for ever (until a cap far past
// any bound), or announcing ten gigabytes and then waiting.
class EndlessSender
{
public:
    // Also the whole amount sent when a length is announced, which the test of the bound compares
    // exactly.
    static constexpr int chunk = 64 * 1024;

    // The socket is listening and its port is known before the thread starts, so a client may
    // connect as soon as the constructor returns.
    explicit EndlessSender(bool announced)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        // The port is left at zero, so bind takes a free one; getsockname then writes it back into
        // this same structure.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(m_listener, 1);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this, announced] { serve(announced); });
    }
    // Destroying a thread that is still joinable would end the program, so it is joined here if
    // the test has not done so.
    ~EndlessSender() { finish(); }

    quint16 port() const { return m_port; }
    // Waits for the sender to end; what it sent of the body.
    qint64 finish()
    {
        // Makes a second call harmless: the test calls this for the count, and the destructor
        // calls it again. Shutting the listener down wakes an accept that no client has answered,
        // and the descriptor is closed only after the join, when the thread can no longer use it.
        if (m_thread.joinable()) {
            ::shutdown(m_listener, SHUT_RDWR);
            m_thread.join();
            ::close(m_listener);
        }
        return m_sent;
    }

private:
    void serve(bool announced)
    {
        // Fails when finish shuts the listener down before a client has come, and the thread then
        // simply ends.
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        // A program that stops reading without closing ends the sender too.
        const timeval patience{10, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        // The request is read and ignored, since the same answer goes to any path. The buffer
        // serves again below to notice the close.
        char request[4096];
        ::recv(connection, request, sizeof request, 0);
        // 10737418240 is 10 * 1024 * 1024 * 1024. Without a length the body lasts until the
        // connection closes, so the reader cannot know its size beforehand.
        const QByteArray head = announced ? "HTTP/1.1 200 OK\r\nContent-Length: 10737418240\r\n\r\n"
                                          : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
        ::send(connection, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
        const QByteArray body(chunk, 'x');
        // 64 KB after an announced length, otherwise 2 << 30, which is 2 GB and far above the 32
        // MB bound of the test. The cap ends the loop even if the program never stops reading.
        const qint64 cap = announced ? chunk : qint64(2) << 30;
        while (m_sent < cap) {
            // Blocks once the buffers on both sides are full, which ties the sender to the speed
            // of the reader. MSG_NOSIGNAL turns writing to a closed connection into an error
            // result; otherwise the signal would end the test program.
            const ssize_t done =
                ::send(connection, body.constData(), size_t(body.size()), MSG_NOSIGNAL);
            if (done <= 0)
                break;
            // A send may take fewer bytes than offered, so the count follows what was accepted.
            m_sent += done;
        }
        // Waits for the other side to close.
        while (::recv(connection, request, sizeof request, 0) > 0) {
        }
        ::close(connection);
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    // Written by the sender's thread and read by the test's thread, hence atomic. The value is
    // final once finish has joined the thread.
    std::atomic<qint64> m_sent = 0;
};

// A feed naming a newer version to be downloaded from the address.
QByteArray offering(const QString& address, const QByteArray& checks = QByteArray())
{
    // Version 9 is newer than the 2.1.0 that check claims to be running. The elements stand
    // without an enclosing one, which is enough because values are found by their tags.
    return "<CurrentVersion>9</CurrentVersion><DownloadURLOSX>" + address.toUtf8() +
           "</DownloadURLOSX>" + checks;
}

QByteArray feed(const QByteArray& version)
{
    // The bare ampersand and the bold tags in the description are deliberate content: the offer
    // has to show them as characters and not as formatting.
    return "<?xml version=\"1.0\"?>\n<Update><CurrentVersion>" + version +
           "</CurrentVersion><Description>Faster & <b>better</b></Description>"
           "<DownloadURLOSX>https://dl.example/ql.zip</DownloadURLOSX></Update>";
}

} // namespace

// Each test sets up pages and answers, runs the window and judges it by the records below. The
// message hook fills m_messages and picks the button, the other hooks fill m_opened and m_beeps.
class UpdateCheckTest : public QObject
{
    Q_OBJECT

    FeedServer m_server;
    QList<Seams::MessageSpec> m_messages;
    QList<QUrl> m_opened;
    // The index of the button pressed in every message once m_pressing is empty. In the offer of a
    // new version 0 opens the website, 2 downloads, and 1 does neither.
    int m_answer = 1;
    // Buttons pressed by caption, one message each, before m_answer holds.
    QStringList m_pressing;
    // Called while a message is up, before its answer is given, so a test can change something in
    // between.
    std::function<void(const Seams::MessageSpec&)> m_onMessage;
    int m_beeps = 0;
    // Held by pointer so that the hooks can be installed by init and ended by cleanup, outside the
    // scope of a single function.
    std::unique_ptr<Seams::ScopedHooks> m_hooks;

    // Runs a check against the loopback server and waits for the window to go.
    void check(bool automatic, int major = 2, int minor = 1, int bug = 0)
    {
        // Becomes null when the window is deleted, which is the sign below that the check has
        // ended.
        QPointer<updateWindow> window = updateWindow::instance();
        // These fields have to be set before show, because showing the window starts the check.
        window->automaticCheck = automatic;
        window->runningMajor = major;
        window->runningMinor = minor;
        window->runningBug = bug;
        window->show();
        QTRY_VERIFY(!window);
    }

private slots:
    void init()
    {
        m_messages.clear();
        m_opened.clear();
        m_beeps = 0;
        m_answer = 1;
        m_pressing.clear();
        m_onMessage = nullptr;
        // 1 << 30 is 1 GB. The test of the bound lowers this, so it is put back for the others.
        UpdateSettings::maxDownloadBytes = qint64(1) << 30;
        m_server.status = 200;
        m_server.pages.clear();
        m_server.redirects.clear();
        m_server.connections = 0;
        UpdateSettings::gUpdateServer = m_server.base();
        UpdateSettings::gProductWebHost = m_server.base();
        // The host carries the port and the start of a path, so addresses under /s on the same
        // server count as shortener pages, while /files and /real.xml do not.
        UpdateSettings::gShortenerHost =
            QStringLiteral("127.0.0.1:%1/s").arg(m_server.serverPort());
        Seams::Hooks hooks;
        // The message is recorded first, then m_onMessage runs, and the button is chosen last.
        hooks.message = [this](QWidget*, const Seams::MessageSpec& spec) {
            m_messages << spec;
            if (m_onMessage)
                m_onMessage(spec);
            // Turns a caption into the index of its button and uses the caption up, so the next
            // message takes the next one. A caption the message does not have gives -1.
            if (!m_pressing.isEmpty())
                return int(spec.buttons.indexOf(m_pressing.takeFirst()));
            return m_answer;
        };
        hooks.beep = [this] { ++m_beeps; };
        hooks.openUrl = [this](const QUrl& url) {
            m_opened << url;
            return true;
        };
        m_hooks = std::make_unique<Seams::ScopedHooks>(hooks);
    }

    // Ends the hooks here so that the next init builds its set after the old one has gone;
    // assigning over it would build the new set while the old still held.
    void cleanup() { m_hooks.reset(); }

    void feedValues_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "<CurrentVersion>2.1.0</CurrentVersion>"
                               << "2.1.0";
        // Shows that the search stops at the first element of the name.
        QTest::newRow("first counts") << "<CurrentVersion>1</CurrentVersion><CurrentVersion>2"
                                         "</CurrentVersion>"
                                      << "1";
        // Start and end tag may differ in case from the name asked for and from each other.
        QTest::newRow("other case") << "<currentversion>3.0</CURRENTVERSION>"
                                    << "3.0";
        QTest::newRow("line breaks kept") << "<CurrentVersion>\r2.0\r</CurrentVersion>"
                                          << "\r2.0\r";
        // The start tag has to be the bare name in brackets; with an attribute it is not found and
        // the value is empty.
        QTest::newRow("attributes do not match") << "<CurrentVersion a=1>2</CurrentVersion>"
                                                 << "";
        QTest::newRow("no end tag") << "<CurrentVersion>2.0"
                                    << "";
        // An end tag counts only after its start tag, so this page has no value either.
        QTest::newRow("end before start") << "</CurrentVersion><CurrentVersion>2"
                                          << "";
    }

    void feedValues()
    {
        QFETCH(QString, page);
        QFETCH(QString, value);
        QCOMPARE(updateFeed::returnValue(page, QStringLiteral("CurrentVersion")), value);
    }

    // A download beside files of its name is numbered before its whole
    // extension.
    void downloadNamesBesideFilesOfTheirName_data()
    {
        // The columns are the name wanted, the files already in the folder, and the name that must
        // come out.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("there");
        QTest::addColumn<QString>("taken");
        QTest::newRow("free") << "a-1.2.tar.gz" << QStringList() << "a-1.2.tar.gz";
        // The number goes before ".tar.gz" as a whole, and the full stop inside 1.2 is not taken
        // for the start of the extension.
        QTest::newRow("archive") << "a-1.2.tar.gz" << QStringList{"a-1.2.tar.gz"}
                                 << "a-1.2 (2).tar.gz";
        // Numbering starts at 2 and goes up to the first free name: ql.zip and ql (2).zip are
        // there, so 3 is next.
        QTest::newRow("next number")
            << "ql.zip" << QStringList{"ql.zip", "ql (2).zip"} << "ql (3).zip";
        QTest::newRow("dotted version")
            << "ql-1.2.dmg" << QStringList{"ql-1.2.dmg"} << "ql-1.2 (2).dmg";
        QTest::newRow("no extension") << "ql" << QStringList{"ql"} << "ql (2)";
        // The %20 and %1 in the name must come through unchanged; a name used as a pattern for
        // QString::arg would have them replaced.
        QTest::newRow("percent signs")
            << "ql%201%2.zip" << QStringList{"ql%201%2.zip"} << "ql%201%2 (2).zip";
        // A name that is nothing but an extension would make a hidden file, so it gets "update" in
        // front even when nothing is in the way.
        QTest::newRow("hidden") << ".zip" << QStringList() << "update.zip";
    }

    void downloadNamesBesideFilesOfTheirName()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, there);
        QFETCH(QString, taken);
        QTemporaryDir folder;
        for (const QString& file : there) {
            // Empty files will do, since only their names matter. Each is closed at the end of its
            // turn of the loop.
            QFile made(folder.filePath(file));
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        QCOMPARE(updateFeed::downloadPath(folder.path(), name), folder.filePath(taken));
    }

    void versionComparison_data()
    {
        QTest::addColumn<QString>("feedVersion");
        QTest::addColumn<bool>("current");
        QTest::newRow("equal") << "2.1.0" << true;
        // A field that is left out counts as zero, so 2.1 is the same as 2.1.0.
        QTest::newRow("missing field") << "2.1" << true;
        // Fields are compared as numbers and not as text, so 01 equals 1.
        QTest::newRow("leading zero") << "2.01.0" << true;
        QTest::newRow("newer") << "2.1.1" << false;
        // Being current means being equal: an older version in the feed is as little current as a
        // newer one.
        QTest::newRow("older") << "2.0.9" << false;
        QTest::newRow("empty") << "" << false;
    }

    void versionComparison()
    {
        QFETCH(QString, feedVersion);
        QFETCH(bool, current);
        QCOMPARE(updateFeed::isCurrent(feedVersion, 2, 1, 0), current);
    }

    void shortenerPagesAndProgress()
    {
        QCOMPARE(updateFeed::extractURL("<a href=\"http://x/feed.xml\">here</a>"),
                 QStringLiteral("http://x/feed.xml"));
        QCOMPARE(updateFeed::extractURL("no link"), QString());
        // A quote that is never closed gives an empty address, not the rest of the page.
        QCOMPARE(updateFeed::extractURL("href=\"open"), QString());
        // 1536000 / 1024 is exactly 1500. One byte less must show 1,499, so the figure is rounded
        // down, and thousands are set off with a comma.
        QCOMPARE(updateFeed::progressText(1536000),
                 QStringLiteral("Downloading: 1,500KB downloaded..."));
        QCOMPARE(updateFeed::progressText(1535999),
                 QStringLiteral("Downloading: 1,499KB downloaded..."));
    }

    void currentVersionIsSaidOnlyWhenAsked()
    {
        m_server.pages[UpdateSettings::feedPath] = feed("2.1.0");
        check(false);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].text,
                 QStringLiteral("You are using the current version. No update is available."));
        // Cleared so that the automatic check is judged alone: the same feed that was answered
        // aloud before must now pass in silence.
        m_messages.clear();
        check(true);
        QVERIFY(m_messages.isEmpty());
    }

    void errorStatusWithTagsIsReadAsFeed()
    {
        // The status is not what decides: a body with a readable version is used even under 500,
        // and 2.1 equals the running 2.1.0, so the automatic check says nothing.
        m_server.status = 500;
        m_server.pages[UpdateSettings::feedPath] = feed("2.1");
        check(true);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_beeps, 0);
    }

    void unreadableFeedSaysSo_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("problem");
        const QString unreadable =
            QStringLiteral("The update server's answer could not be read as update information");
        // A status of 200 is left out of the message, while the 404 row below expects it in
        // brackets.
        QTest::newRow("empty") << 200 << QByteArray() << unreadable + ". Please try again later.";
        QTest::newRow("no version") << 200 << QByteArray("<Update><Description>x</Description>")
                                    << unreadable + ". Please try again later.";
        QTest::newRow("error page") << 404 << QByteArray("<html><h1>Not Found</h1></html>")
                                    << unreadable + " (HTTP status 404). Please try again later.";
    }

    void unreadableFeedSaysSo()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, page);
        QFETCH(QString, problem);
        m_server.status = status;
        m_server.pages[UpdateSettings::feedPath] = page;
        // Run as an automatic check to show that a failure is reported there too, unlike the news
        // that the version is current.
        check(true);
        QCOMPARE(m_beeps, 1);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].text, problem);
    }

    void noServerSetConnectsNowhere()
    {
        // With no address set even a check the user asked for must stop before connecting, which
        // the server's count confirms.
        UpdateSettings::gUpdateServer.clear();
        check(false);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].text.startsWith(QStringLiteral("No update server is set")));
        QCOMPARE(m_server.connections, 0);
    }

    void feedRedirectsStaySecure_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("message");
        // A redirect to plain http is followed on the loopback address and refused for another
        // host. Names under .invalid are reserved and do not resolve, so the second row cannot
        // reach a real server.
        QTest::newRow("on this machine")
            << QByteArray("/real.xml") << "You are using the current version";
        QTest::newRow("plain http elsewhere") << QByteArray("http://updates.invalid/real.xml")
                                              << "The address \"http://updates.invalid/real.xml\" "
                                                 "is not a secure (https) address";
    }

    void feedRedirectsStaySecure()
    {
        QFETCH(QByteArray, target);
        QFETCH(QString, message);
        // The port is chosen at run time, so a target that is only a path is completed here; a
        // full address is used as it stands.
        m_server.redirects[UpdateSettings::feedPath] =
            target.startsWith('/') ? m_server.base().toUtf8() + target : target;
        m_server.pages["/real.xml"] = feed("2.1.0");
        check(false);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].text.startsWith(message), qPrintable(m_messages[0].text));
    }

    void networkErrorIsReportedEvenAtStartUp()
    {
        // Counts on nothing listening at port 1, so that the connection is refused.
        UpdateSettings::gUpdateServer = QStringLiteral("http://127.0.0.1:1");
        check(true);
        QCOMPARE(m_beeps, 1);
        QCOMPARE(m_messages.size(), 1);
        // Only the beginning is compared, since the code that follows depends on the network
        // error.
        QVERIFY(m_messages[0].text.startsWith(
            QStringLiteral("There was a communication error with the website. Please try again "
                           "later. (Code: ")));
    }

    void offerShowsTheFeedAsPlainText()
    {
        m_server.pages[UpdateSettings::feedPath] = feed("2.2.0");
        // Declines the offer: the window goes, and no address is opened.
        m_answer = 1;
        check(true);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].title, QStringLiteral("New version available!"));
        QVERIFY(m_messages[0].text.contains(QStringLiteral("Version 2.2.0 is now available. "
                                                           "(You are using version 2.1.0.)")));
        // The tag from the feed arrives escaped, so a message that renders rich text shows it as
        // characters.
        QVERIFY(m_messages[0].explanation.contains(QStringLiteral("&lt;b&gt;better")));
        QVERIFY(m_opened.isEmpty());
    }

    void downloadKeepsAVerifiedFileOnly_data()
    {
        const QByteArray body = "the new version";
        // Worked out from the same bytes that the server will send, so the matching row stays
        // right if the text is changed along with the server's page.
        const QByteArray digest =
            QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
        QTest::addColumn<QString>("address");   // path on the server, or a full address
        QTest::addColumn<QByteArray>("checks"); // the feed's size and digest elements
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message"); // the start of the last message
        const QString done = QStringLiteral("Download Complete!");
        QTest::newRow("plain") << "/files/ql.zip" << QByteArray() << 200 << done;
        // "the new version" is 15 bytes long. The digest is given in capitals to show that the
        // case of its letters does not matter.
        QTest::newRow("size and digest match")
            << "/files/ql.zip"
            << "<DownloadSize>15</DownloadSize><DownloadSHA256>" + digest.toUpper() +
                   "</DownloadSHA256>"
            << 200 << done;
        // The page at /s/dl is not the file but holds a link to it, which has to be followed
        // first.
        QTest::newRow("through the shortener") << "/s/dl" << QByteArray() << 200 << done;
        // The feed asks for 16 bytes and 15 arrive, one too few; the next row asks for 3, so the
        // same file is too long.
        QTest::newRow("shorter than the feed says")
            << "/files/ql.zip" << QByteArray("<DownloadSize>16</DownloadSize>") << 200
            << "The download is incomplete";
        QTest::newRow("longer than the feed says")
            << "/files/ql.zip" << QByteArray("<DownloadSize>3</DownloadSize>") << 200
            << "The download was larger";
        // 64 letters have the length of a SHA-256 digest in hexadecimal, so it is the comparison
        // that fails here and not the form.
        QTest::newRow("digest differs")
            << "/files/ql.zip"
            << "<DownloadSHA256>" + QByteArray(64, 'a') + "</DownloadSHA256>" << 200
            << "The downloaded file does not match";
        // The feed is served with 404 as well but can still be read, so the error under test comes
        // from the download.
        QTest::newRow("error status")
            << "/files/ql.zip" << QByteArray() << 404 << "There was a communication error";
        QTest::newRow("plain http elsewhere")
            << "http://dl.example/ql.zip" << QByteArray() << 200 << "The address";
        // A file address is turned down with the same kind of message as an insecure web address.
        QTest::newRow("not the web") << "file:///bin/sh" << QByteArray() << 200 << "The address";
    }

    void downloadKeepsAVerifiedFileOnly()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, checks);
        QFETCH(int, status);
        QFETCH(QString, message);
        QDir folder(updateWindow::downloadFolder());
        // Emptied and made anew, because the listing at the end must match exactly.
        QVERIFY(folder.removeRecursively() && QDir().mkpath(folder.path()));
        // Occupies the download's own name, so a successful download has to go to "ql (2).zip" and
        // this one must keep its three bytes.
        QFile earlier(folder.filePath("ql.zip"));
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("old") == 3);
        earlier.close();

        const QString url = address.startsWith('/') ? m_server.base() + address : address;
        m_server.pages[UpdateSettings::feedPath] = offering(url, checks);
        m_server.pages["/s/dl"] = "<a href=\"" + m_server.base().toUtf8() + "/files/ql.zip\">";
        m_server.pages["/files/ql.zip"] = "the new version";
        m_server.status = status;
        // Chooses the download in the offer, and the same index answers the messages that follow.
        m_answer = 2;
        check(true);

        // The offer comes first and the outcome last, so fewer than two messages means that the
        // download was not reached.
        QVERIFY(m_messages.size() >= 2);
        QVERIFY2(m_messages.last().title.startsWith(message) ||
                     m_messages.last().text.contains(message),
                 qPrintable(m_messages.last().title + m_messages.last().text));
        // Nothing downloaded is ever opened, and a file already there stays.
        QVERIFY(m_opened.isEmpty());
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("old"));
        QStringList expected{"ql.zip"};
        if (message == QStringLiteral("Download Complete!")) {
            // Put in front because the listing is sorted by name and "ql (2).zip" comes before
            // "ql.zip".
            expected.prepend("ql (2).zip");
            QVERIFY(m_messages.last().text.contains("'ql (2).zip'"));
            QFile kept(folder.filePath("ql (2).zip"));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("the new version"));
        }
        // Hidden files are listed too, so a partial download left under a dotted name would be
        // noticed.
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    // A download the feed's checksum vouches for is offered for opening, and
    // handed to the desktop only as it was verified; one without a checksum
    // is kept and never opened.
    void verifiedDownloadIsOfferedForOpening_data()
    {
        QTest::addColumn<bool>("checksum");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("changedMeanwhile");
        QTest::addColumn<bool>("opened");
        QTest::newRow("yes") << true << "Yes" << false << true;
        QTest::newRow("no") << true << "No" << false << false;
        // The digest was right when the question was asked, but the file is rewritten before the
        // answer, so Yes must not open it.
        QTest::newRow("changed before yes") << true << "Yes" << true << false;
        QTest::newRow("no checksum") << false << QString() << false << false;
    }

    void verifiedDownloadIsOfferedForOpening()
    {
        QFETCH(bool, checksum);
        QFETCH(QString, answer);
        QFETCH(bool, changedMeanwhile);
        QFETCH(bool, opened);
        const QString folderPath =
            QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        QCOMPARE(updateWindow::downloadFolder(), folderPath);
        QDir folder(folderPath);
        // Not made again here: the window has to create the folder itself for the file to be found
        // at the end.
        QVERIFY(folder.removeRecursively());
        const QByteArray body = "the new version";
        const QByteArray digest =
            QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
        m_server.pages[UpdateSettings::feedPath] =
            offering(m_server.base() + "/files/ql.zip",
                     checksum ? "<DownloadSHA256>" + digest + "</DownloadSHA256>" : QByteArray());
        m_server.pages["/files/ql.zip"] = body;
        const QString path = folder.filePath("ql.zip");
        // The first press answers the offer and the second the finished download. A warning after
        // that gets m_answer.
        m_pressing = QStringList{"Download", answer};
        if (changedMeanwhile)
            m_onMessage = [path](const Seams::MessageSpec& spec) {
                // The offer passes through here as well; only the message about the finished
                // download comes after the checksum was verified and before the file is handed
                // over.
                if (spec.title == QStringLiteral("Download Complete!")) {
                    QFile file(path);
                    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("other!") == 6);
                }
            };
        check(true);

        // Looked up by its title because it need not be the last: when the file has changed, a
        // warning follows it.
        const auto done = std::find_if(m_messages.cbegin(), m_messages.cend(), [](auto& spec) {
            return spec.title == QStringLiteral("Download Complete!");
        });
        QVERIFY(done != m_messages.cend());
        QVERIFY2(done->text.contains("The file 'ql.zip' is in your Downloads folder."),
                 qPrintable(done->text));
        QCOMPARE(done->text.contains("Would you like to open it now?"), checksum);
        if (checksum)
            QCOMPARE(done->buttons, QStringList({"No", "Yes"}));
        else
            QVERIFY(!done->buttons.contains("Yes"));
        // The comparison is with the whole list, so opening the file twice or opening anything
        // else fails too.
        const QList<QUrl> handedOver{QUrl::fromLocalFile(path)};
        QCOMPARE(m_opened, opened ? handedOver : QList<QUrl>());
        if (changedMeanwhile)
            QVERIFY(m_messages.last().text.contains("has changed since it was downloaded"));
        // Holds for all rows: even a file that is refused for opening is left where it is.
        QVERIFY(QFileInfo::exists(path));
    }

    // A server that never says how much it sends, and never stops, is cut
    // off at the bound, and the program takes no more from the network than
    // it has room for: the sender, on a thread of its own, can send only as
    // fast as the program reads. One that announces more than the bound is
    // stopped at once.
    void oversizedDownloadsStopAtTheBound_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::newRow("no length, never ends") << false;
        QTest::newRow("length over the bound") << true;
    }

    void oversizedDownloadsStopAtTheBound()
    {
        QFETCH(bool, announced);
        // 32 << 20 is 33554432 bytes, the 32 MB named in the message below.
        const qint64 bound = qint64(32) << 20;
        UpdateSettings::maxDownloadBytes = bound;
        // Made before the feed is stored, because the feed has to carry its port.
        EndlessSender sender(announced);
        QDir folder(updateWindow::downloadFolder());
        QVERIFY(folder.removeRecursively());
        m_server.pages[UpdateSettings::feedPath] =
            offering(QStringLiteral("http://127.0.0.1:%1/big.zip").arg(sender.port()));
        m_answer = 2;
        check(true);
        QVERIFY(!m_messages.isEmpty());
        QCOMPARE(m_messages.last().text,
                 QStringLiteral("The download was stopped: it is larger than 32 MB, and no "
                                "update is that large. Nothing of it was kept."));
        QVERIFY(folder.entryList(QDir::Files | QDir::Hidden).isEmpty());
        // Joins the sender first, so the count no longer changes.
        const qint64 sent = sender.finish();
        // With a length announced, refusal comes from the header alone and the sender stays at its
        // one chunk of 65536 bytes. Without one, the total may pass the bound by up to 24 MB,
        // since bytes waiting in socket buffers count as sent though the program has not read
        // them.
        if (announced)
            QCOMPARE(sent, qint64(EndlessSender::chunk));
        else
            QVERIFY2(sent < bound + (qint64(24) << 20), qPrintable(QString::number(sent)));
    }

    void aDownloadTheDiskCannotTakeIsNotKept()
    {
        QDir folder(updateWindow::downloadFolder());
        QVERIFY(folder.removeRecursively() && QDir().mkpath(folder.path()));
        m_server.pages[UpdateSettings::feedPath] = offering(m_server.base() + "/files/ql.zip");
        m_server.pages["/files/ql.zip"] = QByteArray(100000, 'z');
        m_answer = 2;
        {
            // Caps files at 1000 bytes while the download has 100000, so writing fails part of the
            // way with EFBIG. The block ends the limit before the results are examined.
            const FileSizeLimit fullDisk(1000);
            check(true);
        }
        QVERIFY(!m_messages.isEmpty());
        QCOMPARE(m_messages.last().text, QStringLiteral("The update could not be written: ") +
                                             QString::fromLocal8Bit(strerror(EFBIG)));
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void cancelStopsADownloadAndKeepsNothing()
    {
        // Announces more than it sends, and then waits.
        QTcpServer slow;
        // Sends 4096 bytes of an announced 100000 and then nothing more, which leaves the download
        // open for as long as the test needs.
        QVERIFY(slow.listen(QHostAddress::LocalHost));
        connect(&slow, &QTcpServer::newConnection, &slow, [&slow] {
            QTcpSocket* socket = slow.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" +
                              QByteArray(4096, 'x'));
            });
        });
        QDir folder(updateWindow::downloadFolder());
        QVERIFY(folder.removeRecursively());
        m_server.pages[UpdateSettings::feedPath] =
            offering(QStringLiteral("http://127.0.0.1:%1/big.zip").arg(slow.serverPort()));
        m_answer = 2;
        // The shared check helper would wait for the window to go, but here the window has to be
        // used while it is still downloading.
        QPointer<updateWindow> window = updateWindow::instance();
        window->show();
        // 4096 / 1024 is the 4KB waited for. If the window goes too early, the failure text is
        // taken from the last message instead of from a deleted window.
        QTRY_VERIFY2(window && window->StaticText1->text().startsWith("Downloading: 4KB"),
                     qPrintable(window ? window->StaticText1->text() : m_messages.last().text));
        QVERIFY(window->ProgressBar1->isVisible());
        // The bar counts in KB rounded down: 100000 / 1024 is 97.66, so its end is 97.
        QCOMPARE(window->ProgressBar1->maximum(), 97);
        window->PushButton1->click();
        QTRY_VERIFY(!window);
        // The one message is the offer; cancelling adds none.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(folder.entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void websiteKeepsTheWindowUntilCancel()
    {
        m_server.pages[UpdateSettings::feedPath] = feed("3.0.0");
        // Picks the website in the offer. The address is opened, and the window stays until its
        // button is clicked.
        m_answer = 0;
        QPointer<updateWindow> window = updateWindow::instance();
        window->show();
        QTRY_COMPARE(m_opened.size(), 1);
        QVERIFY(window);
        window->PushButton1->click();
        QTRY_VERIFY(!window);
    }

    void cancelAbandonsTheCheckSilently()
    {
        // Connections are left pending and get no answer, so the check cannot finish by itself.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        UpdateSettings::gUpdateServer =
            QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort());
        QPointer<updateWindow> window = updateWindow::instance();
        window->show();
        // Waits for the connection, so that the click interrupts a request under way and not one
        // yet to start.
        QTRY_VERIFY(silent.hasPendingConnections());
        window->PushButton1->click();
        QTRY_VERIFY(!window);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_beeps, 0);
    }

    void shortenerPageLeadsToTheFeed()
    {
        UpdateSettings::gUpdateServer = m_server.base() + QStringLiteral("/s/abc");
        // The feed path is added to the address that is set, shortened or not, so the page is
        // stored under /s/abc followed by that path. Its link then leads to the real feed.
        m_server.pages[QStringLiteral("/s/abc") + UpdateSettings::feedPath] =
            "<a href=\"" + m_server.base().toUtf8() + "/real.xml\">moved</a>";
        m_server.pages[QStringLiteral("/real.xml")] = feed("2.1.0");
        check(false);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].text.startsWith(QStringLiteral("You are using the current")));
    }

    void selfRedirectingShortenerEnds()
    {
        UpdateSettings::gUpdateServer = m_server.base() + QStringLiteral("/s/loop");
        // The page links to its own address, so following links without a limit would never end.
        // The helper fails unless the window goes, and the check must give up without a message
        // although it was asked for.
        m_server.pages[QStringLiteral("/s/loop") + UpdateSettings::feedPath] =
            "<a href=\"" + m_server.base().toUtf8() + "/s/loop" +
            UpdateSettings::feedPath.toUtf8() + "\">again</a>";
        check(false);
        QVERIFY(m_messages.isEmpty());
    }
};

QTEST_MAIN(UpdateCheckTest)
#include "UpdateCheckTest.moc"
