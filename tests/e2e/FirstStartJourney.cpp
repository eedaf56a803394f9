// A writer's first day: the program starts in an empty home, expands the
// sample glossary while they type, saves, quits, and brings the document
// back at the next start.
#include "E2E.h"

#include "framework/EditField.h"
#include "window/docWindow.h"

#include <QDir>
#include <QTest>

namespace {

QString novelPath()
{
    return QDir::homePath() + QStringLiteral("/Novel.qll");
}

} // namespace

class FirstStartJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {}; }

private slots:
    void init() { E2E::answers() = {}; }

    void firstStartTypesSavesAndQuits()
    {
        if (E2E::isLaterStart())
            QSKIP("the first start runs in the first process");
        // The sample document and a blank one open; the blank one is in front.
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document.isEmpty());
        docWindow* window = E2E::frontDocument();
        // Its section is shown: typing goes straight into it.
        E2E::type(QStringLiteral("tgan teh \"end\" "));
        QCOMPARE(window->wpText->Text(), QStringLiteral("The Great American Novel the “end” "));
        QVERIFY(E2E::showsModified(window));

        // Reopen every document at the next start.
        E2E::answers().dialogs << [](QDialog* dialog) {
            E2E::clickButton(dialog, QStringLiteral("Open all previously open files"));
            E2E::clickButton(dialog, QStringLiteral("Save"));
            return dialog->result();
        };
        QVERIFY(E2E::choose({"File", "Preferences..."}));
        QVERIFY(E2E::answers().unanswered.isEmpty());

        E2E::answers().saveFiles << novelPath();
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QVERIFY(!E2E::showsModified(window));
        QVERIFY(E2E::fileBytes(novelPath()).contains("<SectionData>"));

        QVERIFY(E2E::endsProgram([] { E2E::press(QKeySequence(QStringLiteral("Ctrl+Q"))); }));
        QVERIFY(E2E::answers().unanswered.isEmpty());
        QVERIFY(E2E::prefsText().contains(QStringLiteral("openprefs")));
        QVERIFY(E2E::prefsText().contains(novelPath()));

        QCOMPARE(E2E::startAgain(QStringLiteral("secondStartReopens")), 0);
    }

    void secondStartReopens()
    {
        if (!E2E::isLaterStart())
            QSKIP("runs in the second start that the first journey makes");
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document == novelPath());
        QCOMPARE(E2E::title(E2E::frontDocument()), QStringLiteral("Novel.qll"));
        QCOMPARE(E2E::frontDocument()->wpText->Text(),
                 QStringLiteral("The Great American Novel the “end” "));
    }
};

QUILLET_E2E_MAIN(FirstStartJourney)
#include "FirstStartJourney.moc"
