// Later launches of the program, as the desktop makes them when a document or
// a script is opened while the program runs: they hand their request to it.
#include "E2E.h"

#include "app/GlobalsModule.h"
#include "codeeditor/control/CodeEditField.h"
#include "document/DocFixture.h"
#include "framework/InstanceChannel.h"
#include "scripteditor/ScriptWindow.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString homeFile(const QString& name)
{
    return QDir::homePath() + u'/' + name;
}

// A long draft as the program writes it: large enough that opening it turns
// the event loop many times.
void writeDraft(const QString& path)
{
    const QByteArray text =
        QByteArray("It was a dark and stormy night; the rain fell in torrents.\r").repeated(1500);
    QByteArray xml = "<root>\n<Version platform=\"Mac\" version=\"1.0\" product=\"Quillet "
                     "Light\"/>\n<SectionData>\n";
    for (int n = 1; n <= 4; ++n)
        xml += "<Section b64=\"T\" name=\"" + ("Chapter " + QByteArray::number(n)).toBase64() +
               "\">\n" + text.toBase64() + "</Section>";
    xml += "</SectionData>\n</root>";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(xml), xml.size());
}

// The address of this display's channel.
sockaddr_un channelAddress()
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(InstanceChannel::defaultName()).constData(),
             sizeof address.sun_path);
    return address;
}

// Connections that fill the channel's backlog, as a crowd of launches does
// while the program cannot take them; closed when it goes.
class FullBacklog
{
public:
    FullBacklog()
    {
        const sockaddr_un address = channelAddress();
        for (;;) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
                ::close(fd);
                return;
            }
            m_fds.push_back(fd);
        }
    }
    ~FullBacklog()
    {
        for (int fd : m_fds)
            ::close(fd);
    }
    FullBacklog(const FullBacklog&) = delete;
    FullBacklog& operator=(const FullBacklog&) = delete;

private:
    std::vector<int> m_fds;
};

// Whether a program answers on this display's channel.
bool channelServed()
{
    const sockaddr_un address = channelAddress();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool served =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return served;
}

// Whether the program a launch started shows a document: a script handed to
// it adds a section to its front document and saves it. Asked again while
// that program may still be opening it.
bool showsInItsOwnProgram(const QString& path, const QByteArray& written)
{
    QFile script(homeFile("Proof.qsc"));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("Dim ok As Boolean = newSection(\"Proof\", \"Opened here.\")\nok = saveDoc()\n");
    script.close();
    for (int attempt = 0; attempt < 10 && E2E::fileBytes(path) == written; ++attempt) {
        // This program has quit: the launch is waited for without its loop.
        const std::unique_ptr<QProcess> proof =
            E2E::startLaunch({"--do-script", script.fileName()});
        if (!proof->waitForFinished(30000) || proof->exitCode() != 0)
            return false;
        for (int wait = 0; wait < 20 && E2E::fileBytes(path) == written; ++wait)
            QTest::qWait(100);
    }
    return E2E::fileBytes(path) != written;
}

int windowsTitled(const QString& title)
{
    int count = 0;
    for (docWindow* window : documentWindows())
        if (window->isVisible() && E2E::title(window) == title)
            ++count;
    return count;
}

} // namespace

class HandOverJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {}; }

private slots:
    void init() { E2E::answers() = {}; }

    void aDocumentOpenedAgainComesToTheRunningProgram()
    {
        E2E::homeCopy(QStringLiteral("Story.qll"));
        QCOMPARE(E2E::launchAgain({homeFile("Story.qll")}), 0);
        QTRY_COMPARE(E2E::title(E2E::frontWindow()), QStringLiteral("Story.qll"));
        // Opened a second time, it stays one window.
        QCOMPARE(E2E::launchAgain({homeFile("Story.qll")}), 0);
        QTest::qWait(200);
        QCOMPARE(windowsTitled("Story.qll"), 1);
    }

    void aScriptHandedOverRunsOnTheFrontDocument()
    {
        docWindow* story = E2E::frontDocument();
        QVERIFY(story && E2E::title(story) == QStringLiteral("Story.qll"));
        QVERIFY(!E2E::showsModified(story));
        QFile script(homeFile("Epilogue.qsc"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("Dim ok As Boolean = newSection(\"Epilogue\", \"The end.\")\n");
        script.close();
        QCOMPARE(E2E::launchAgain({"--do-script", script.fileName()}), 0);
        QTRY_VERIFY(rowNames(*story).contains(QStringLiteral("Epilogue")));
        QVERIFY(E2E::showsModified(story));
        QVERIFY(E2E::answers().messages.isEmpty());
    }

    // A script opened from the desktop goes to the script editor, not into a
    // new document as imported text; opened again, its window comes forward.
    void aScriptHandedOverOpensInTheScriptEditor()
    {
        docWindow* story = E2E::frontDocument();
        QVERIFY(story);
        const int documents = int(documentWindows().size());
        QFile script(homeFile("Draft.qsc"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("typeText \"Once\"\n");
        script.close();
        QCOMPARE(E2E::launchAgain({script.fileName()}), 0);
        ScriptWindow* editor = nullptr;
        QTRY_VERIFY((editor = qobject_cast<ScriptWindow*>(E2E::frontWindow())));
        QCOMPARE(E2E::title(editor), QStringLiteral("Draft.qsc"));
        QCOMPARE(editor->TestField->Text(), QStringLiteral("typeText \"Once\"\n"));
        E2E::click(story);
        QCOMPARE(E2E::launchAgain({script.fileName()}), 0);
        QTRY_COMPARE(E2E::frontWindow(), editor);
        QCOMPARE(int(documentWindows().size()), documents);
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_COMPARE(E2E::frontWindow(), story);
    }

    void optionsOfALaterLaunchLeaveTheRunningProgramAlone()
    {
        QWidget* front = E2E::frontWindow();
        QCOMPARE(E2E::launchAgain({"--version"}), 0);
        QCOMPARE(E2E::launchAgain({"--help"}), 0);
        QCOMPARE(E2E::launchAgain({"--no-such-option", homeFile("Story.qll")}), 2);
        QCOMPARE(E2E::launchAgain({"--do-script", homeFile("missing.qsc")}), 1);
        QTest::qWait(200);
        QCOMPARE(E2E::frontWindow(), front);
        QVERIFY(E2E::answers().messages.isEmpty());
    }

    // A quit the user cancelled leaves the program taking files as before.
    void aCancelledQuitStillTakesDocuments()
    {
        QVERIFY(E2E::clickSection(E2E::frontDocument(), QStringLiteral("Opening")));
        E2E::type(QStringLiteral("Notes "));
        E2E::answers().dialogs << E2E::pressing(QStringLiteral("Cancel"));
        QVERIFY(!E2E::endsProgram([] { E2E::press(QKeySequence(QStringLiteral("Ctrl+Q"))); }));
        QVERIFY(E2E::answers().dialogs.isEmpty());
        QCOMPARE(E2E::launchAgain({E2E::homeCopy(QStringLiteral("Chapters.qll"))}), 0);
        QTRY_COMPARE(E2E::title(E2E::frontWindow()), QStringLiteral("Chapters.qll"));
    }

    // Opening each draft turns the event loop while the others are handed
    // over: they wait their turn, and every one the launches were told was
    // taken opens.
    void draftsHandedOverAtOnceAllOpen()
    {
        std::vector<std::unique_ptr<QProcess>> launches;
        for (int i = 1; i <= 10; ++i) {
            const QString path = homeFile(QStringLiteral("Draft %1.qll").arg(i));
            writeDraft(path);
            launches.push_back(E2E::startLaunch({path}));
        }
        for (const auto& later : launches)
            QCOMPARE(E2E::exitCode(*later), 0);
        const auto draftsOpen = [] {
            int open = 0;
            for (int i = 1; i <= 10; ++i)
                open += windowsTitled(QStringLiteral("Draft %1.qll").arg(i));
            return open;
        };
        QTRY_COMPARE_WITH_TIMEOUT(draftsOpen(), 10, 60000);
        QCOMPARE(E2E::answers().messages, QStringList());
    }

    // Long work holds up the event loop while launches come, and the
    // backlog of connections is full: the launches wait for the program
    // instead of taking its channel and running programs of their own.
    void launchesWaitForABusyProgram()
    {
        std::vector<std::unique_ptr<QProcess>> launches;
        {
            const FullBacklog crowd;
            for (int i = 1; i <= 5; ++i) {
                QFile::copy(QStringLiteral(QUILLET_FIXTURES "/e2e/Story.qll"),
                            homeFile(QStringLiteral("Busy %1.qll").arg(i)));
                launches.push_back(
                    E2E::startLaunch({homeFile(QStringLiteral("Busy %1.qll").arg(i))}));
            }
            for (const auto& later : launches)
                QVERIFY(later->waitForStarted());
            QThread::sleep(4); // the long work
        }
        for (const auto& later : launches)
            QCOMPARE(E2E::exitCode(*later), 0);
        for (int i = 1; i <= 5; ++i)
            QTRY_COMPARE(windowsTitled(QStringLiteral("Busy %1.qll").arg(i)), 1);
        // The channel still leads here.
        QFile::copy(QStringLiteral(QUILLET_FIXTURES "/e2e/Story.qll"), homeFile("After.qll"));
        QCOMPARE(E2E::launchAgain({homeFile("After.qll")}), 0);
        QTRY_COMPARE(windowsTitled(QStringLiteral("After.qll")), 1);
    }

    // Files that are not there are named in one message that does not wait,
    // however many launches bring them: the program goes on taking files.
    void missingFilesAreNamedInOneMessage()
    {
        QStringList missing;
        for (int i = 0; i < 500; ++i)
            missing << homeFile(QStringLiteral("gone/%1.%2").arg(i).arg(i % 2 ? "qll" : "txt"));
        const int windows = int(documentWindows().size());
        QCOMPARE(E2E::launchAgain(missing), 0);
        QTRY_COMPARE(E2E::answers().notices.size(), 1);
        QTest::qWait(200);
        QCOMPARE(E2E::answers().notices,
                 QStringList(QStringLiteral("Couldn't open 500 files: there are no such files.")));
        QVERIFY(E2E::answers().noticeExplanations.first().endsWith("… and 480 more."));
        QCOMPARE(int(documentWindows().size()), windows);
        QCOMPARE(E2E::answers().messages, QStringList());
    }

    void aBurstOfLaunchesForMissingFilesIsOneReport()
    {
        constexpr int launches = 200;
        std::vector<std::unique_ptr<QProcess>> crowd;
        for (int i = 1; i <= launches; ++i)
            crowd.push_back(E2E::startLaunch({homeFile(QStringLiteral("lost/%1.qll").arg(i))}));
        int handed = 0;
        for (const auto& later : crowd)
            handed += E2E::exitCode(*later) == 0;
        QCOMPARE(handed, launches);
        const QString report =
            QStringLiteral("Couldn't open %1 files: there are no such files.").arg(launches);
        QTRY_COMPARE(E2E::answers().notices.value(E2E::answers().notices.size() - 1), report);
        QCOMPARE(E2E::answers().openNotices.size(), 1);
        QCOMPARE(E2E::answers().messages, QStringList());
        // Closed, the next missing file is a message of its own.
        E2E::answers().openNotices.clear();
        QCOMPARE(E2E::launchAgain({homeFile("lost/again.qll")}), 0);
        QTRY_COMPARE(E2E::answers().notices.last(),
                     QStringLiteral("Couldn't open “%1”: there is no such file.")
                         .arg(homeFile("lost/again.qll")));
        // A real document after them opens.
        QFile::copy(QStringLiteral(QUILLET_FIXTURES "/e2e/Story.qll"), homeFile("Found.qll"));
        QCOMPARE(E2E::launchAgain({homeFile("Found.qll")}), 0);
        QTRY_COMPARE(windowsTitled(QStringLiteral("Found.qll")), 1);
    }

    // The last journey: the program quits. A launch made just before Ctrl+Q
    // meets the program asking about unsaved changes: it waits, and once the
    // program has gone it starts one of its own with the document (or, had
    // it come first, the program opens the document before it goes).
    void aLaunchRacingQuitIsNotLost()
    {
        const QString late = homeFile("Late.qll");
        writeDraft(late);
        const QByteArray written = E2E::fileBytes(late);
        for (int i = 0; i < 3; ++i)
            E2E::answers().dialogs << [](QDialog* dialog) {
                QTest::qWait(1000); // the user reads the question
                return E2E::pressing(QStringLiteral("Don't Save"))(dialog);
            };
        const std::unique_ptr<QProcess> later = E2E::startLaunch({late});
        QTest::qWait(20);
        QVERIFY(E2E::endsProgram([] { E2E::press(QKeySequence(QStringLiteral("Ctrl+Q"))); }));
        QTRY_VERIFY_WITH_TIMEOUT(later->state() == QProcess::NotRunning || channelServed(), 20000);
        if (later->state() == QProcess::NotRunning) {
            QCOMPARE(later->exitCode(), 0);
            QVERIFY(GlobalsModule::gRecentDocs.contains(late));
            return;
        }
        QVERIFY(showsInItsOwnProgram(late, written));
        later->kill();
        later->waitForFinished();
    }
};

QUILLET_E2E_MAIN(HandOverJourney)
#include "HandOverJourney.moc"
