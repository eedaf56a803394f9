#include "TestFiles.h"
#include "app/App.h"
#include "app/AppMain.h"
#include "app/AppTestMain.h"
#include "document/DocFixture.h"
#include "framework/InstanceChannel.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A 20 KB RTF document: its import turns the event loop.
QByteArray rtfDocument()
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\f0 ";
    while (rtf.size() < 20000)
        rtf += "A paragraph of the story, {\\b bold} and {\\i italic}.\\par\n";
    return rtf + "}";
}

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
        later.setProcessChannelMode(output ? QProcess::SeparateChannels
                                           : QProcess::ForwardedChannels);
        later.start(QStringLiteral(QUILLET_BINARY), arguments);
        if (!later.waitForStarted())
            return -1;
        QSignalSpy ended(&later, &QProcess::finished);
        if (!ended.wait(20000))
            return -1;
        if (output)
            *output = later.readAllStandardOutput() + later.readAllStandardError();
        return later.exitStatus() == QProcess::NormalExit ? later.exitCode() : -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(channel.listen());
        QVERIFY(channel.isListening());
        connectLaterLaunches(channel, *App());
        App()->Event_Open();
        QVERIFY(!App()->splash);
        closeDocuments();
    }

    void cleanup() { closeDocuments(); }

    void filesOfALaterLaunchOpenHere()
    {
        const QString rtf = folder.filePath("story.rtf");
        writeBytes(rtf, rtfDocument());
        QCOMPARE(launch({rtf}), 0);
        QTRY_COMPARE(documentWindows().size(), 1);

        QStringList many;
        for (int i = 0; i < 50; ++i) {
            many << folder.filePath(QString("note %1.txt").arg(i));
            writeBytes(many.last(), "a note\n");
        }
        QCOMPARE(launch(many), 0);
        QTRY_COMPARE(documentWindows().size(), 51);
    }

    void aLaterLaunchRunsAScriptHere()
    {
        App()->newDoc();
        QCOMPARE(documentWindows().size(), 1);
        const QString script = folder.filePath("add.qsc");
        writeBytes(script, "Dim ok As Boolean = newSection(\"Handed over\", \"by a script\")\n");
        QCOMPARE(launch({"--do-script", script}), 0);
        QTRY_VERIFY(sectionNames(*documentWindows().first()).contains("Handed over"));

        QByteArray output;
        QCOMPARE(launch({"--do-script", folder.filePath("none.qsc")}, &output), 1);
        QVERIFY2(output.contains("none.qsc: no such file"), output);
    }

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
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.remove("DISPLAY");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUILLET_BINARY), arguments);
        QVERIFY(program.waitForFinished(10000));
        const QByteArray output = program.readAllStandardOutput() + program.readAllStandardError();
        QCOMPARE(program.exitCode(), exitCode);
        QVERIFY2(output.contains(shown), output);
        QCOMPARE(documentWindows().size(), 0);
    }
};

int main(int argc, char** argv)
{
    return runWithApplication<HandOverTest>(argc, argv);
}

#include "HandOverTest.moc"
