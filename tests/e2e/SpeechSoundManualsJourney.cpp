// Speak Text from the keyboard, the section list's click, and the Help
// menu's manuals as PDF while Option is held.
#include "E2E.h"

#include "document/CanvasControl.h"
#include "document/docWindow.h"
#include "framework/EditField.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// Exercises speech, the section list's bar and the Help menu on a copy of the story fixture in the
// home folder. commandLine makes the copy and returns its path, and initTestCase waits until that
// document is in front. The tests act through mouse, keys and menus, then read what E2E::answers()
// recorded as spoken text, sounds and URLs.
QString storyPath()
{
    return QDir::homePath() + QStringLiteral("/Story.qll");
}

docWindow* story()
{
    return E2E::frontDocument();
}

} // namespace

class SpeechSoundManualsJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine()
    {
        QFile::copy(QStringLiteral(QUILLET_FIXTURES "/e2e/Story.qll"), storyPath());
        // QFile::copy carries over the fixture's permissions, so a read-only fixture would leave a
        // copy that can't be written.
        QFile(storyPath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return {storyPath()};
    }

private slots:
    void initTestCase() { QTRY_VERIFY(story() && story()->document == storyPath()); }
    // The tests compare whole lists, so entries left from an earlier test would make them fail.
    void init() { E2E::answers() = {}; }

    void speakTextSpeaksTheSelectionOrTheSection()
    {
        E2E::click(story()->wpText->viewport());
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Home")));
        QVERIFY(E2E::isEnabled({"Utilities", "Speak Text"}));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+K")));
        // The first Ctrl+K ran with a bare caret and speaks both lines; this selects from the
        // caret to the end of the first line, so the second speaks that line alone.
        E2E::press(QKeySequence(QStringLiteral("Shift+End")));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+K")));
        QCOMPARE(E2E::answers().spoken,
                 QStringList({"It was a dark and stormy night.\rThe rain fell.",
                              "It was a dark and stormy night."}));
    }

    void hidingTheSectionListClicks()
    {
        E2E::click(story()->moveBar);
        QVERIFY(story()->listCollapsed);
        // Checked before the second click, so the list holds just what hiding produced.
        QCOMPARE(E2E::answers().sounds, QStringList{":/res/snd/168.wav"});
        E2E::click(story()->moveBar);
        QVERIFY(!story()->listCollapsed);
    }

    void optionOpensTheManualsAsPdf()
    {
        E2E::answers().option = true;
        QVERIFY(E2E::choose({"Help", "Quillet Light Manual (PDF version)..."}));
        QVERIFY(E2E::choose({"Help", "VEZozideing Manual (PDF version)..."}));
        QCOMPARE(E2E::answers().urls.size(), 2);
        QCOMPARE(QFileInfo(E2E::answers().urls[0].toLocalFile()).fileName(),
                 QStringLiteral("Quillet Light Manual.pdf"));
        QVERIFY(E2E::fileBytes(E2E::answers().urls[1].toLocalFile()).startsWith("%PDF-"));
        // With Option released the menu must offer the plain caption again, without "(PDF
        // version)".
        E2E::answers().option = false;
        QVERIFY(E2E::menuItem({"Help", "Quillet Light Manual..."}));
    }
};

QUILLET_E2E_MAIN(SpeechSoundManualsJourney)
#include "SpeechSoundManualsJourney.moc"
