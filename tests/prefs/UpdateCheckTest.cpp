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
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace {

// Answers every request on loopback with the page stored for its path, or
// with a redirect to the address stored for it.
class FeedServer : public QTcpServer
{
public:
    QHash<QString, QByteArray> pages;
    QHash<QString, QByteArray> redirects;
    int status = 200;
    int connections = 0;

    FeedServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            ++connections;
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                const QByteArray request = socket->readAll();
                const QString path = QString::fromLatin1(request.split(' ').value(1));
                socket->write(answer(path));
                socket->disconnectFromHost();
            });
        });
    }

    QByteArray answer(const QString& path) const
    {
        if (redirects.contains(path))
            return "HTTP/1.1 302 Found\r\nLocation: " + redirects.value(path) +
                   "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        const QByteArray body = pages.value(path);
        return "HTTP/1.1 " + QByteArray::number(status) +
               " X\r\nContent-Type: text/xml\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
};

QByteArray feed(const QByteArray& version)
{
    return "<?xml version=\"1.0\"?>\n<Update><CurrentVersion>" + version +
           "</CurrentVersion><Description>Faster & <b>better</b></Description>"
           "<DownloadURLOSX>https://dl.example/ql.zip</DownloadURLOSX></Update>";
}

} // namespace

class UpdateCheckTest : public QObject
{
    Q_OBJECT

    FeedServer m_server;
    QList<Seams::MessageSpec> m_messages;
    QList<QUrl> m_opened;
    int m_answer = 1;
    int m_beeps = 0;
    std::unique_ptr<Seams::ScopedHooks> m_hooks;

    // Runs a check against the loopback server and waits for the window to go.
    void check(bool automatic, int major = 2, int minor = 1, int bug = 0)
    {
        QPointer<updateWindow> window = updateWindow::instance();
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
        m_server.status = 200;
        m_server.pages.clear();
        m_server.redirects.clear();
        m_server.connections = 0;
        UpdateSettings::gUpdateServer = m_server.base();
        UpdateSettings::gProductWebHost = m_server.base();
        UpdateSettings::gShortenerHost =
            QStringLiteral("127.0.0.1:%1/s").arg(m_server.serverPort());
        Seams::Hooks hooks;
        hooks.message = [this](QWidget*, const Seams::MessageSpec& spec) {
            m_messages << spec;
            return m_answer;
        };
        hooks.beep = [this] { ++m_beeps; };
        hooks.openUrl = [this](const QUrl& url) {
            m_opened << url;
            return true;
        };
        m_hooks = std::make_unique<Seams::ScopedHooks>(hooks);
    }

    void cleanup() { m_hooks.reset(); }

    void feedValues_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "<CurrentVersion>2.1.0</CurrentVersion>"
                               << "2.1.0";
        QTest::newRow("first counts") << "<CurrentVersion>1</CurrentVersion><CurrentVersion>2"
                                         "</CurrentVersion>"
                                      << "1";
        QTest::newRow("other case") << "<currentversion>3.0</CURRENTVERSION>"
                                    << "3.0";
        QTest::newRow("line breaks kept") << "<CurrentVersion>\r2.0\r</CurrentVersion>"
                                          << "\r2.0\r";
        QTest::newRow("attributes do not match") << "<CurrentVersion a=1>2</CurrentVersion>"
                                                 << "";
        QTest::newRow("no end tag") << "<CurrentVersion>2.0"
                                    << "";
        QTest::newRow("end before start") << "</CurrentVersion><CurrentVersion>2"
                                          << "";
    }

    void feedValues()
    {
        QFETCH(QString, page);
        QFETCH(QString, value);
        QCOMPARE(updateFeed::returnValue(page, QStringLiteral("CurrentVersion")), value);
    }

    void versionComparison_data()
    {
        QTest::addColumn<QString>("feedVersion");
        QTest::addColumn<bool>("current");
        QTest::newRow("equal") << "2.1.0" << true;
        QTest::newRow("missing field") << "2.1" << true;
        QTest::newRow("leading zero") << "2.01.0" << true;
        QTest::newRow("newer") << "2.1.1" << false;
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
        QCOMPARE(updateFeed::extractURL("href=\"open"), QString());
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
        m_messages.clear();
        check(true);
        QVERIFY(m_messages.isEmpty());
    }

    void errorStatusWithTagsIsReadAsFeed()
    {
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
        check(true);
        QCOMPARE(m_beeps, 1);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].text, problem);
    }

    void noServerSetConnectsNowhere()
    {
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
        m_server.redirects[UpdateSettings::feedPath] =
            target.startsWith('/') ? m_server.base().toUtf8() + target : target;
        m_server.pages["/real.xml"] = feed("2.1.0");
        check(false);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].text.startsWith(message), qPrintable(m_messages[0].text));
    }

    void networkErrorIsReportedEvenAtStartUp()
    {
        UpdateSettings::gUpdateServer = QStringLiteral("http://127.0.0.1:1");
        check(true);
        QCOMPARE(m_beeps, 1);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].text.startsWith(
            QStringLiteral("There was a communication error with the website. Please try again "
                           "later. (Code: ")));
    }

    void offerShowsTheFeedAsPlainText()
    {
        m_server.pages[UpdateSettings::feedPath] = feed("2.2.0");
        m_answer = 1;
        check(true);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].title, QStringLiteral("New version available!"));
        QVERIFY(m_messages[0].text.contains(QStringLiteral("Version 2.2.0 is now available. "
                                                           "(You are using version 2.1.0.)")));
        QVERIFY(m_messages[0].explanation.contains(QStringLiteral("&lt;b&gt;better")));
        QVERIFY(m_opened.isEmpty());
    }

    void downloadKeepsAVerifiedFileOnly_data()
    {
        const QByteArray body = "the new version";
        const QByteArray digest =
            QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
        QTest::addColumn<QString>("address");   // path on the server, or a full address
        QTest::addColumn<QByteArray>("checks"); // the feed's size and digest elements
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message"); // the start of the last message
        const QString done = QStringLiteral("Download Complete!");
        QTest::newRow("plain") << "/files/ql.zip" << QByteArray() << 200 << done;
        QTest::newRow("size and digest match")
            << "/files/ql.zip"
            << "<DownloadSize>15</DownloadSize><DownloadSHA256>" + digest.toUpper() +
                   "</DownloadSHA256>"
            << 200 << done;
        QTest::newRow("through the shortener") << "/s/dl" << QByteArray() << 200 << done;
        QTest::newRow("shorter than the feed says")
            << "/files/ql.zip" << QByteArray("<DownloadSize>16</DownloadSize>") << 200
            << "The download is incomplete";
        QTest::newRow("longer than the feed says")
            << "/files/ql.zip" << QByteArray("<DownloadSize>3</DownloadSize>") << 200
            << "The download was larger";
        QTest::newRow("digest differs")
            << "/files/ql.zip"
            << "<DownloadSHA256>" + QByteArray(64, 'a') + "</DownloadSHA256>" << 200
            << "The downloaded file does not match";
        QTest::newRow("error status")
            << "/files/ql.zip" << QByteArray() << 404 << "There was a communication error";
        QTest::newRow("plain http elsewhere")
            << "http://dl.example/ql.zip" << QByteArray() << 200 << "The address";
        QTest::newRow("not the web") << "file:///bin/sh" << QByteArray() << 200 << "The address";
    }

    void downloadKeepsAVerifiedFileOnly()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, checks);
        QFETCH(int, status);
        QFETCH(QString, message);
        QDir folder(updateWindow::downloadFolder());
        QVERIFY(folder.removeRecursively() && QDir().mkpath(folder.path()));
        QFile earlier(folder.filePath("ql.zip"));
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("old") == 3);
        earlier.close();

        const QString url = address.startsWith('/') ? m_server.base() + address : address;
        m_server.pages[UpdateSettings::feedPath] =
            "<CurrentVersion>9</CurrentVersion><DownloadURLOSX>" + url.toUtf8() +
            "</DownloadURLOSX>" + checks;
        m_server.pages["/s/dl"] = "<a href=\"" + m_server.base().toUtf8() + "/files/ql.zip\">";
        m_server.pages["/files/ql.zip"] = "the new version";
        m_server.status = status;
        m_answer = 2;
        check(true);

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
            expected.prepend("ql 2.zip");
            QVERIFY(m_messages.last().text.contains("'ql 2.zip'"));
            QFile kept(folder.filePath("ql 2.zip"));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("the new version"));
        }
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    void aDownloadTheDiskCannotTakeIsNotKept()
    {
        QDir folder(updateWindow::downloadFolder());
        QVERIFY(folder.removeRecursively() && QDir().mkpath(folder.path()));
        m_server.pages[UpdateSettings::feedPath] =
            "<CurrentVersion>9</CurrentVersion><DownloadURLOSX>" + m_server.base().toUtf8() +
            "/files/ql.zip</DownloadURLOSX>";
        m_server.pages["/files/ql.zip"] = QByteArray(100000, 'z');
        m_answer = 2;
        {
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
            "<CurrentVersion>9</CurrentVersion><DownloadURLOSX>" +
            QStringLiteral("http://127.0.0.1:%1/big.zip").arg(slow.serverPort()).toUtf8() +
            "</DownloadURLOSX>";
        m_answer = 2;
        QPointer<updateWindow> window = updateWindow::instance();
        window->show();
        QTRY_VERIFY2(window && window->StaticText1->text().startsWith("Downloading: 4KB"),
                     qPrintable(window ? window->StaticText1->text() : m_messages.last().text));
        QVERIFY(window->ProgressBar1->isVisible());
        QCOMPARE(window->ProgressBar1->maximum(), 97);
        window->PushButton1->click();
        QTRY_VERIFY(!window);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(folder.entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void websiteKeepsTheWindowUntilCancel()
    {
        m_server.pages[UpdateSettings::feedPath] = feed("3.0.0");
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
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        UpdateSettings::gUpdateServer =
            QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort());
        QPointer<updateWindow> window = updateWindow::instance();
        window->show();
        QTRY_VERIFY(silent.hasPendingConnections());
        window->PushButton1->click();
        QTRY_VERIFY(!window);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_beeps, 0);
    }

    void shortenerPageLeadsToTheFeed()
    {
        UpdateSettings::gUpdateServer = m_server.base() + QStringLiteral("/s/abc");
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
        m_server.pages[QStringLiteral("/s/loop") + UpdateSettings::feedPath] =
            "<a href=\"" + m_server.base().toUtf8() + "/s/loop" +
            UpdateSettings::feedPath.toUtf8() + "\">again</a>";
        check(false);
        QVERIFY(m_messages.isEmpty());
    }
};

QTEST_MAIN(UpdateCheckTest)
#include "UpdateCheckTest.moc"
