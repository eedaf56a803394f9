// The real speech engine, where an offline one is installed. A private sound
// server with a null sink gives it an audio output, so nothing is heard.
#include "framework/SpeechEngine.h"
#include "framework/SoundSeams.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextToSpeech>

class SpeechEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QTextToSpeech::availableEngines().contains(QStringLiteral("flite")))
            QSKIP("no offline speech engine installed");
        const QString server = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (server.isEmpty())
            QSKIP("no sound server to give the engine an audio output");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        // The server ends itself once the test's engine has let go of it, so
        // the engine never outlives its audio output.
        QVERIFY(QProcess::startDetached(server,
                                        {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                                         QStringLiteral("--exit-idle-time=3"),
                                         QStringLiteral("--load=module-null-sink"),
                                         QStringLiteral("--load=module-native-protocol-unix")}));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_runtime.filePath(QStringLiteral("pulse/native"))),
                                 10000);
        QTRY_VERIFY(!QMediaDevices::audioOutputs().isEmpty());
    }

    // Asking for the menus starts no engine; the answer follows once the
    // events already waiting have run, and stays the same after. While the
    // search is held, only the end of the hold lets it follow.
    void availabilityIsFoundAfterTheFirstAsk()
    {
        SpeechEngine& engine = SpeechEngine::instance();
        QSignalSpy known(&engine, &SpeechEngine::availabilityKnown);
        engine.holdSearch(true);
        QCOMPARE(engine.knownAvailable(), std::nullopt);
        QCoreApplication::processEvents();
        QCOMPARE(known.count(), 0);
        engine.holdSearch(false);
        QVERIFY(Seams::speechAvailable());
        QCOMPARE(known.count(), 0);
        QTRY_COMPARE(known.count(), 1);
        QCOMPARE(engine.knownAvailable(), std::optional<bool>(true));
        QCOMPARE(known.count(), 1);
    }

    void speakingStartsAndStops()
    {
        SpeechEngine& engine = SpeechEngine::instance();
        QVERIFY(Seams::speechAvailable());
        Seams::speak(QStringLiteral("The first text is long enough to be spoken for a while."));
        QTRY_COMPARE(engine.state(), QTextToSpeech::Speaking);
        Seams::speak(QStringLiteral("The second one interrupts it and speaks instead."));
        QCOMPARE(engine.state(), QTextToSpeech::Speaking);
        engine.stop();
        QTRY_COMPARE(engine.state(), QTextToSpeech::Ready);
        QVERIFY(Seams::speechAvailable());
    }

    void cleanupTestCase()
    {
        // The audio output closes its stream on a thread of its own.
        QTest::qWait(500);
    }

private:
    QTemporaryDir m_runtime;
};

QTEST_MAIN(SpeechEngineTest)
#include "SpeechEngineTest.moc"
