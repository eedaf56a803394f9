// Later launches of the program, as the desktop makes them when a document or
// a script is opened while the program runs: they hand their request to it.
#include "E2E.h"

#include "document/DocFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QString homeFile(const QString& name)
{
    return QDir::homePath() + u'/' + name;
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
};

QUILLET_E2E_MAIN(HandOverJourney)
#include "HandOverJourney.moc"
