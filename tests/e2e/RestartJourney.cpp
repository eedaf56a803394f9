// A writer's way out: Quit asks about each unsaved document, and the next
// start brings back what the windows held once those questions were answered.
#include "E2E.h"

#include "framework/EditField.h"
#include "framework/WindowList.h"
#include "window/docWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

QString chapterPath()
{
    return QDir::homePath() + QStringLiteral("/Chapter One.qll");
}

QStringList documentsOpen()
{
    QStringList documents;
    for (QWidget* window : WindowList::instance().windows())
        if (auto* document = qobject_cast<docWindow*>(window))
            documents << (document->document.isEmpty() ? E2E::title(document)
                                                       : QFileInfo(document->document).fileName());
    return documents;
}

} // namespace

class RestartJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {}; }

private slots:
    void init() { E2E::answers() = {}; }

    void cancelledQuitWritesNoList()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first process");
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document.isEmpty());
        E2E::answers().dialogs << [](QDialog* dialog) {
            E2E::clickButton(dialog, QStringLiteral("Open all previously open files"));
            E2E::clickButton(dialog, QStringLiteral("Save"));
            return dialog->result();
        };
        QVERIFY(E2E::choose({"File", "Preferences..."}));
        E2E::type(QStringLiteral("It was a dark night. "));

        E2E::answers().dialogs << E2E::pressing(QStringLiteral("Cancel"));
        QVERIFY(!E2E::endsProgram([] { E2E::press(QKeySequence(QStringLiteral("Ctrl+Q"))); }));
        QVERIFY(E2E::answers().dialogs.isEmpty());
        QCOMPARE(documentsOpen().size(), 2);
        QVERIFY(!E2E::prefsText().contains(QStringLiteral("rememberpath")));
    }

    void documentSavedDuringQuitComesBack()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first process");
        // A second untitled document in front, which the writer gives up.
        QVERIFY(E2E::choose({"File", "New..."}));
        E2E::type(QStringLiteral("Scrap "));
        E2E::answers().dialogs << E2E::pressing(QStringLiteral("Don't Save"))
                               << E2E::pressing(QStringLiteral("Save"));
        E2E::answers().saveFiles << chapterPath();
        QVERIFY(E2E::endsProgram([] { E2E::press(QKeySequence(QStringLiteral("Ctrl+Q"))); }));
        QVERIFY(E2E::answers().dialogs.isEmpty());
        QVERIFY(E2E::answers().unanswered.isEmpty());
        QVERIFY(E2E::fileBytes(chapterPath()).contains("<SectionData>"));
        QVERIFY(E2E::prefsText().contains(QStringLiteral("#rememberpath ") + chapterPath()));

        QCOMPARE(E2E::startAgain(QStringLiteral("laterStartReopensWhatWasKept")), 0);
    }

    void laterStartReopensWhatWasKept()
    {
        if (!E2E::isLaterStart())
            QSKIP("runs in the later start");
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document == chapterPath());
        QCOMPARE(E2E::frontDocument()->wpText->Text(), QStringLiteral("It was a dark night. "));
        // The sample and the saved chapter, front last as they stood; the
        // scrap stays gone.
        QTRY_COMPARE(documentsOpen().size(), 2);
        QVERIFY(documentsOpen().contains(
            QStringLiteral("The Great American Novel (Sample Document).qll")));
    }
};

QUILLET_E2E_MAIN(RestartJourney)
#include "RestartJourney.moc"
