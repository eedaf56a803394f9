// Two journeys through windows of their own: an update found by Check for
// Updates is downloaded into the Downloads folder and, verified, opened on
// the user's word, and a move in the hidden game is taken back through the
// game window's Edit menu.
#include "E2E.h"

#include "framework/KilledWrite.h"
#include "framework/ReplacingFile.h"
#include "game/C4Module.h"
#include "game/C4Window.h"
#include "prefs/updateWindow.h"
#include "window/docWindow.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

// The update server's socket, open on loopback before the program starts so
// that its address can go into the preferences file the program reads.
struct ListeningSocket
{
    int descriptor = -1;
    // Port 0 marks failure: listenOnLoopback() gives back a default socket when a step fails, and
    // initTestCase() checks for it.
    int port = 0;
};

// The one socket lives in a function's static because commandLine(), which has no object yet,
// fills it, while initTestCase() and serverBase() read it later.
ListeningSocket& updateSocket()
{
    static ListeningSocket socket;
    return socket;
}

ListeningSocket listenOnLoopback()
{
    ListeningSocket result;
    result.descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing the address leaves its port at 0, which asks the kernel for a free one.
    // getsockname() below then overwrites the address with the port it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The order matters: each call needs the one before it to have worked, and the chain stops at
    // the first that fails.
    if (result.descriptor < 0 ||
        ::bind(result.descriptor, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(result.descriptor, 8) != 0 ||
        ::getsockname(result.descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    result.port = ntohs(address.sin_port);
    return result;
}

// The port is read at each call, so the address is right only once commandLine() has stored the
// listening socket.
QString serverBase()
{
    return QStringLiteral("http://127.0.0.1:%1").arg(updateSocket().port);
}

// Answers every request with the page stored for its path.
class UpdateServer : public QTcpServer
{
public:
    // Keyed by the path as it stands in the request, leading slash included. A path without a page
    // is still answered with 200, with an empty body.
    QHash<QString, QByteArray> pages;

    UpdateServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // The path is the second word of the request line: "GET /updates/ravovod.xml
                // HTTP/1.1" gives "/updates/ravovod.xml". Where there is no second word, value(1)
                // gives an empty path.
                const QString path = QString::fromLatin1(socket->readAll().split(' ').value(1));
                const QByteArray body = pages.value(path);
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                    "\r\nConnection: close\r\n\r\n" + body);
                // Bytes still waiting to be written are sent before the connection closes, so the
                // body is not cut short. Each connection serves one request, as the header
                // announces.
                socket->disconnectFromHost();
            });
        });
    }
};

// The feed of an update whose file the server offers under the name.
QByteArray feedFor(const QString& name, const QByteArray& update)
{
    // Size and checksum are computed from the same bytes the server will hand out, so a download
    // that arrives whole matches its feed.
    return "<?xml version=\"1.0\"?>\n<Update><CurrentVersion>99.0.0</CurrentVersion>"
           "<Description>A newer version</Description><DownloadURLOSX>" +
           serverBase().toUtf8() + "/files/" + name.toUtf8() + "</DownloadURLOSX><DownloadSize>" +
           QByteArray::number(update.size()) + "</DownloadSize><DownloadSHA256>" +
           QCryptographicHash::hash(update, QCryptographicHash::Sha256).toHex() +
           "</DownloadSHA256></Update>";
}

QString downloads()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString prefsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quillet Light Prefs.txt");
}

} // namespace

class UpdateAndGameJourney : public QObject
{
    Q_OBJECT

    UpdateServer m_server;

public:
    static QStringList commandLine()
    {
        // The socket has to listen before serverBase() is called below, as the preferences line
        // carries its port.
        updateSocket() = listenOnLoopback();
        // QFile creates a file but not the folders above it.
        QDir().mkpath(QFileInfo(prefsPath()).path());
        QFile prefs(prefsPath());
        prefs.open(QIODevice::WriteOnly);
        prefs.write("#updateserver " + serverBase().toUtf8() + "\n");
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(updateSocket().port > 0);
        // The server takes over a socket that is already listening. A connection made before this
        // point waits in the socket's queue, and is answered once the server is attached.
        QVERIFY(m_server.setSocketDescriptor(updateSocket().descriptor));
        QTRY_VERIFY(E2E::frontDocument());
    }

    // Qt Test calls this before each test function, so answers and records left by one test cannot
    // satisfy or disturb the next.
    void init() { E2E::answers() = {}; }

    void anUpdateIsDownloadedIntoTheDownloadsFolderAndOpened()
    {
        QByteArray update;
        // Steps of 7 run through every byte value, as 7 and 256 share no factor: 0, 7, ... 252, 3,
        // 10. Zero bytes and line ends are among them, so a download treated as text would not
        // compare equal.
        for (int n = 0; n < 5000; ++n)
            update.append(char(n * 7 % 256));
        const QString name = QStringLiteral("Quillet-Light-99.0.0.tar.gz");
        m_server.pages[QStringLiteral("/updates/ravovod.xml")] = feedFor(name, update);
        m_server.pages[QStringLiteral("/files/") + name] = update;
        // Given in the order of the questions: the offer of the new version first, then whether to
        // open the finished file.
        E2E::answers().buttons = {QStringLiteral("Download"), QStringLiteral("Yes")};

        QVERIFY(E2E::choose({QStringLiteral("Help"), QStringLiteral("Check for Updates...")}));

        const QString folder = downloads();
        QVERIFY(folder.startsWith(QDir::homePath()));
        const QString path = QDir(folder).filePath(name);
        // The download runs in the event loop after the menu command returns. The second message
        // is the one that tells of its end.
        QTRY_VERIFY(E2E::answers().messages.size() == 2);
        QVERIFY(E2E::answers().messages[0].contains(QStringLiteral("Version 99.0.0")));
        QVERIFY2(E2E::answers().messages[1].contains(
                     "The file '" + name +
                     "' is in your Downloads folder. Would you like to open it now?"),
                 qPrintable(E2E::answers().messages[1]));
        QCOMPARE(E2E::answers().urls, QList<QUrl>{QUrl::fromLocalFile(path)});
        QCOMPARE(E2E::fileBytes(path), update);
        // The folder holds the update and no other visible file, which needs this test to run
        // before the next one adds its own. Qt Test runs the functions in the order they are
        // declared.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{name});
        QTRY_VERIFY(!E2E::frontWindow()->inherits("updateWindow"));
    }

    // A download the program was killed in left its temporary file: the next
    // download takes it away. An update's name may be as long as the file
    // system takes, its temporary file having a short name of its own.
    void aLongNamedUpdateDownloadsAndAKilledOnesLeftoverGoes()
    {
        // Hidden files are listed as well, so a temporary file with a leading dot is counted. The
        // update of the test above is already here, hence the comparison with a list taken
        // beforehand.
        const QStringList before = QDir(downloads()).entryList(QDir::Files | QDir::Hidden);
        leaveKilledWrite(downloads() + QStringLiteral("/Quillet-Light-98.0.0.tar.gz"));
        QCOMPARE(QDir(downloads()).entryList(QDir::Files | QDir::Hidden).size(), before.size() + 1);
        // Longer than a name may be, it is kept as long as a name may be.
        const QString name = QString(300, u'q') + QStringLiteral(".tgz");
        // 251 letters and the four characters of ".tgz" make 255, the usual limit for a file name.
        // The name offered has 304, so 49 letters go and the ending stays.
        const QString kept = QString(251, u'q') + QStringLiteral(".tgz");
        const QByteArray update(3000, 'u');
        // The feed's path is the same as in the test above, so this replaces the earlier feed.
        m_server.pages[QStringLiteral("/updates/ravovod.xml")] = feedFor(name, update);
        m_server.pages[QStringLiteral("/files/") + name] = update;
        E2E::answers().buttons = {QStringLiteral("Download"), QStringLiteral("No")};

        QVERIFY(E2E::choose({QStringLiteral("Help"), QStringLiteral("Check for Updates...")}));

        QTRY_COMPARE(E2E::answers().messages.size(), 2);
        QVERIFY2(E2E::answers().messages[1].contains("The file '" + kept + "' is in your"),
                 qPrintable(E2E::answers().messages[1]));
        QCOMPARE(E2E::fileBytes(QDir(downloads()).filePath(kept)), update);
        // The expected list has the new file but not the leftover, so a leftover that stayed, or a
        // new temporary file, makes the lists differ. Both are sorted because the kept name is
        // appended at the end.
        QStringList after = before;
        after << kept;
        after.sort();
        QStringList now = QDir(downloads()).entryList(QDir::Files | QDir::Hidden);
        now.sort();
        QCOMPARE(now, after);
        QVERIFY(E2E::answers().urls.isEmpty());
        QTRY_VERIFY(!E2E::frontWindow()->inherits("updateWindow"));
    }

    void undoInTheGameTakesTheMoveBack()
    {
        docWindow* story = E2E::frontDocument();
        QVERIFY(story);
        // Each result starts at a value the checks at the end refuse, so they fail if the game
        // never opens and the code below never runs.
        bool undoAfterMove = false;
        bool undone = false;
        bool undoAfterUndo = true;
        int turnsAfterMove = 0;
        int turnsAfterUndo = -1;
        int piecesAfterUndo = -1;
        // The falling piece waits on the program's clock, which runs here.
        QTimer clock;
        connect(&clock, &QTimer::timeout, [] { ++E2E::answers().ticks; });
        // The dialog's code runs inside the click further down, while the locals it captures by
        // reference still exist. It stores what it sees, and the checks follow once the game has
        // closed.
        E2E::answers().dialogs = {[&](QDialog* game) {
            game->show();
            auto* window = qobject_cast<class C4Window*>(game);
            const QWidget* canvas = window->GameCanvas;
            // An interval of 0 fires whenever the event loop has nothing else to do. Ticks are
            // added just while the click is being played, so the board stands still when it is
            // read.
            clock.start(0);
            E2E::click(window->GameCanvas, QPoint(canvas->width() / 2, canvas->height() / 2));
            clock.stop();
            turnsAfterMove = C4Module::c4TurnCount;
            // Asked while the game is in front, so that the Edit menu reached is the one that
            // serves the game.
            undoAfterMove = E2E::isEnabled({QStringLiteral("Edit"), QStringLiteral("Undo")});
            undone = E2E::choose({QStringLiteral("Edit"), QStringLiteral("Undo")});
            turnsAfterUndo = C4Module::c4TurnCount;
            piecesAfterUndo = 0;
            for (const auto& column : C4Module::c4Board)
                for (const qint32 cell : column)
                    piecesAfterUndo += cell != C4Module::empty;
            undoAfterUndo = E2E::isEnabled({QStringLiteral("Edit"), QStringLiteral("Undo")});
            game->close();
            return int(QDialog::Rejected);
        }};
        E2E::answers().option = true;

        // Three pixels in from the bottom right corner, the click lands on the window's own
        // surface and not in the text.
        E2E::click(story, QPoint(story->width() - 3, story->height() - 3));

        // Opening a dialog takes its answer off the list, so an empty list shows that the game
        // came up.
        QVERIFY2(E2E::answers().dialogs.isEmpty(), "an Option-click did not open the game");
        QCOMPARE(turnsAfterMove, 2); // the player's move and the answer
        QVERIFY(undoAfterMove);
        QVERIFY(undone);
        // One Undo takes back both turns, the player's and the answer to it: the count goes from 2
        // to 0 and no piece stays on the board.
        QCOMPARE(turnsAfterUndo, 0);
        QCOMPARE(piecesAfterUndo, 0);
        QVERIFY(!undoAfterUndo);
    }
};

QUILLET_E2E_MAIN(UpdateAndGameJourney)
#include "UpdateAndGameJourney.moc"
