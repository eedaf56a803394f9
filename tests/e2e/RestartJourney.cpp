// A writer's way out: Quit asks about each unsaved document, and the next
// start brings back what the windows held once those questions were answered.
#include "E2E.h"

#include "framework/EditField.h"
#include "framework/WindowList.h"
#include "window/docWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

QString chapterPath()
{
    return QDir::homePath() + QStringLiteral("/Chapter One.qll");
}

// Saved documents are listed by file name, untitled ones by window title. Windows that are not
// documents are skipped.
QStringList documentsOpen()
{
    QStringList documents;
    for (QWidget* window : WindowList::instance().windows())
        if (auto* document = qobject_cast<docWindow*>(window))
            documents << (document->document.isEmpty() ? E2E::title(document)
                                                       : QFileInfo(document->document).fileName());
    return documents;
}

// A chapter of long lines with the caret far down, saved with no scroll
// position: the window shows the caret's line when it opens.
QString writeStory()
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Line %1: the rain kept falling on Maple Street, and on the roofs "
                                "of the houses where nobody slept.")
                     .arg(i);
    const QString text = lines.join(u'\r');
    const QString path = E2E::writeDocument(
        QStringLiteral("Story.qll"),
        {{QStringLiteral("Rain"), text, int(text.indexOf(QStringLiteral("Line 120:"))), 0}});
    // A large window, as the writer left it.
    const QByteArray xml = E2E::fileBytes(path).replace(
        "<SectionData>",
        "<Misc windowinfo=\"60&#x9;60&#x9;1000&#x9;800&#x9;139&#x9;0\"/><SectionData>");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) < 0)
        return QString();
    return path;
}

bool showsItsCaret(docWindow* window)
{
    // cursorRect() is in viewport coordinates, so the two rectangles compare directly. The caret
    // must fit entirely: one cut off at the edge counts as not shown.
    const EditField* pane = window->wpText;
    return pane->viewport()->rect().contains(pane->cursorRect());
}

} // namespace

// The first three tests run in one process and build on each other's windows and preferences. The
// third quits and starts the program again, and the last test runs only in that later start.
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
        // Without this preference the later start would have no reason to bring every window back,
        // so it is set before anything is typed.
        E2E::answers().dialogs << [](QDialog* dialog) {
            E2E::clickButton(dialog, QStringLiteral("Open all previously open files"));
            E2E::clickButton(dialog, QStringLiteral("Save"));
            return dialog->result();
        };
        QVERIFY(E2E::choose({"File", "Preferences..."}));
        // This goes into the untitled document, which is later saved as Chapter One; the later
        // start looks for exactly this text.
        E2E::type(QStringLiteral("It was a dark night. "));

        E2E::answers().dialogs << E2E::pressing(QStringLiteral("Cancel"));
        // Cancelling the question must keep the program running. The empty queue checked next
        // proves that the question was really asked.
        QVERIFY(!E2E::endsProgram([] { E2E::press(QKeySequence(QStringLiteral("Ctrl+Q"))); }));
        QVERIFY(E2E::answers().dialogs.isEmpty());
        QCOMPARE(documentsOpen().size(), 2);
        QVERIFY(!E2E::prefsText().contains(QStringLiteral("rememberpath")));
    }

    void openedDocumentShowsItsCaret()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first process");
        E2E::answers().openFiles << writeStory();
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_COMPARE(E2E::title(E2E::frontWindow()), QStringLiteral("Story.qll"));
        // Polled, since the scroll to the caret may come after the title has already changed.
        QTRY_VERIFY(showsItsCaret(E2E::frontDocument()));
    }

    void documentSavedDuringQuitComesBack()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first process");
        // A second untitled document in front, which the writer gives up.
        QVERIFY(E2E::choose({"File", "New..."}));
        E2E::type(QStringLiteral("Scrap "));
        // The questions come front window first: Scrap is given up, then the older untitled
        // document is saved under the name queued below. The story was not edited, so it has no
        // answer here.
        E2E::answers().dialogs << E2E::pressing(QStringLiteral("Don't Save"))
                               << E2E::pressing(QStringLiteral("Save"));
        E2E::answers().saveFiles << chapterPath();
        QVERIFY(E2E::endsProgram([] { E2E::press(QKeySequence(QStringLiteral("Ctrl+Q"))); }));
        QVERIFY(E2E::answers().dialogs.isEmpty());
        QVERIFY(E2E::answers().unanswered.isEmpty());
        QVERIFY(E2E::fileBytes(chapterPath()).contains("<SectionData>"));
        QVERIFY(E2E::prefsText().contains(QStringLiteral("#rememberpath ") + chapterPath()));

        // Must follow the quit above, which wrote the list of paths that the new process reads. It
        // runs just the named test there and expects an exit code of 0.
        QCOMPARE(E2E::startAgain(QStringLiteral("laterStartReopensWhatWasKept")), 0);
    }

    void laterStartReopensWhatWasKept()
    {
        if (!E2E::isLaterStart())
            QSKIP("runs in the later start");
        // The windows may open one after another, so the test waits for the chapter before it
        // reads any text.
        QTRY_VERIFY(documentsOpen().contains(QStringLiteral("Chapter One.qll")));
        for (QWidget* window : WindowList::instance().windows())
            if (auto* document = qobject_cast<docWindow*>(window);
                document && document->document == chapterPath())
                QCOMPARE(document->wpText->Text(), QStringLiteral("It was a dark night. "));
        // The sample, the story and the saved chapter; the scrap stays gone.
        QTRY_COMPARE(documentsOpen().size(), 3);
        QVERIFY(documentsOpen().contains(
            QStringLiteral("The Great American Novel (Sample Document).qll")));
        QVERIFY(documentsOpen().contains(QStringLiteral("Story.qll")));
        for (QWidget* window : WindowList::instance().windows())
            if (auto* document = qobject_cast<docWindow*>(window))
                QVERIFY2(showsItsCaret(document), qPrintable(E2E::title(document)));
    }
};

QUILLET_E2E_MAIN(RestartJourney)
#include "RestartJourney.moc"
