// Saving when the disk cannot take the document, or another program changed
// the file: the writer is told which file and why, keeps their changes, and
// finds the folder as it was, with nothing of theirs replaced unasked.
#include "E2E.h"

#include "framework/EditField.h"
#include "framework/FileSystem.h"
#include "framework/KilledWrite.h"
#include "lifecycle/FileSizeLimit.h"
#include "lifecycle/fileModule.h"
#include "window/docWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace {

QString storyFolder()
{
    return QDir::homePath() + QStringLiteral("/Stories");
}

QString storyPath()
{
    return storyFolder() + QStringLiteral("/Story.qll");
}

QStringList storyFolderFiles()
{
    return QDir(storyFolder()).entryList(QDir::Files | QDir::Hidden);
}

QString prefsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// Another program writes the file: other bytes, and a later time.
void writeAsAnotherProgram(const QString& path, const QByteArray& bytes)
{
    const qint64 before = FileSystem::status(path).modified;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QVERIFY(FileSystem::setModified(path, before + 2000000000));
}

QByteArray theirVersion()
{
    return "<root><Version product=\"Quillet Light\" version=\"1.0\"/><SectionData><Section "
           "b64=\"T\" name=\"VGhlaXJz\">VGhlaXIgdmVyc2lvbi4=</Section></SectionData></root>";
}

} // namespace

class SavingJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine()
    {
        QDir().mkpath(storyFolder());
        QFile::copy(QStringLiteral(QUILLET_FIXTURES "/e2e/Story.qll"), storyPath());
        QFile(storyPath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The last run was killed while it wrote its preferences.
        QDir().mkpath(prefsFolder());
        leaveKilledWrite(prefsFolder() + QStringLiteral("/Quillet Light Prefs.txt"));
        return {storyPath()};
    }

private slots:
    void initTestCase()
    {
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document == storyPath());
        // The start removed what that write left.
        QCOMPARE(QDir(prefsFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Quillet Light Prefs.txt")});
    }
    void init() { E2E::answers() = {}; }

    void savingOntoAFullDiskSaysWhyAndLeavesTheFolderAsItWas()
    {
        docWindow* story = E2E::frontDocument();
        const QByteArray before = E2E::fileBytes(storyPath());
        E2E::click(story->wpText->viewport());
        E2E::press(QKeySequence(QStringLiteral("Ctrl+End")));
        E2E::type(QStringLiteral(" And then the lights went out, one by one."));
        {
            // Full just past the document as it is now.
            const FileSizeLimit fullDisk(rlim_t(QFile(storyPath()).size()));
            for (int attempt = 0; attempt < 3; ++attempt)
                E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        }
        const QString message = QStringLiteral("Error: Couldn't save “") + storyPath() +
                                QStringLiteral("”: File too large. The file on disk is unchanged.");
        QCOMPARE(E2E::answers().messages, QStringList(3, message));
        QVERIFY(E2E::showsModified(story));
        QCOMPARE(E2E::fileBytes(storyPath()), before);
        QCOMPARE(storyFolderFiles(), QStringList{QStringLiteral("Story.qll")});

        // With room again the same command saves, and no safety copy stays.
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QVERIFY(!E2E::showsModified(story));
        QVERIFY(E2E::fileBytes(storyPath()) != before);
        QCOMPARE(storyFolderFiles(), QStringList{QStringLiteral("Story.qll")});
    }

    // A save cut short by a kill leaves its safety copy of the old file; the
    // document itself is whole, so the copy goes when the document opens.
    // Beside a document that cannot be opened it stays, as the good copy. A
    // user's own file that only has a copy's name ("doc.qll 8166", the name
    // earlier builds gave every copy of doc.qll) is never touched.
    void onlyCopiesLeftByAKilledSaveGoWhenTheDocumentOpens()
    {
        const QString draft = storyFolder() + QStringLiteral("/Draft.qll");
        const QString damaged = storyFolder() + QStringLiteral("/Damaged.qll");
        const QString doc = storyFolder() + QStringLiteral("/doc.qll");
        const QString users = storyFolder() + QStringLiteral("/doc.qll 8166");
        for (const QString& file : {draft, damaged, doc, users})
            QVERIFY(QFile::copy(QStringLiteral(QUILLET_FIXTURES "/e2e/Chapters.qll"), file));
        QString draftCopy;
        QString damagedCopy;
        QCOMPARE(fileModule::makeSafetyCopy(draft, draftCopy), QString());
        QCOMPARE(fileModule::makeSafetyCopy(damaged, damagedCopy), QString());
        QFile broken(damaged);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("<root><Version product=\"Quillet Light\"");
        broken.close();
        const QByteArray theirs = E2E::fileBytes(users);
        QCOMPARE(storyFolderFiles().size(), 7);

        E2E::answers().openFiles = {damaged, draft, doc};
        QVERIFY(E2E::choose({"File", "Open..."}));
        QCOMPARE(E2E::answers().messages.size(), 1);
        QVERIFY(E2E::choose({"File", "Open..."}));
        QCOMPARE(E2E::title(E2E::frontDocument()), QStringLiteral("Draft.qll"));
        QVERIFY(!QFileInfo::exists(draftCopy));
        QVERIFY(QFileInfo::exists(damagedCopy));

        QVERIFY(E2E::choose({"File", "Open..."}));
        QCOMPARE(E2E::title(E2E::frontDocument()), QStringLiteral("doc.qll"));
        E2E::type(QStringLiteral("More. "));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QVERIFY(!E2E::showsModified(E2E::frontDocument()));
        QCOMPARE(E2E::fileBytes(users), theirs);
        QCOMPARE(storyFolderFiles().size(), 6);
        QVERIFY(E2E::choose({"File", "Close"}));
        QVERIFY(E2E::choose({"File", "Close"}));
    }

    // A name with a dot of its own ("v1.2") still gets the document's
    // extension, and a document already saved under such a name opens as a
    // document, not as its XML imported for text.
    void aNameWithADotSavesAndOpensAsADocument()
    {
        const QString drafts = QDir::homePath() + QStringLiteral("/Drafts");
        QVERIFY(QDir().mkpath(drafts));
        QVERIFY(E2E::choose({"File", "New..."}));
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document.isEmpty());
        E2E::type(QStringLiteral("Version two of the opening."));
        E2E::answers().saveFiles = {drafts + QStringLiteral("/Draft v1.2")};
        QVERIFY(E2E::choose({"File", "Save As..."}));
        const QString saved = drafts + QStringLiteral("/Draft v1.2.qll");
        QCOMPARE(E2E::frontDocument()->document, saved);
        QCOMPARE(E2E::title(E2E::frontDocument()), QStringLiteral("Draft v1.2.qll"));
        QVERIFY(E2E::choose({"File", "Close"}));

        // The same name again is asked about before the file is replaced.
        const QByteArray first = E2E::fileBytes(saved);
        QVERIFY(E2E::choose({"File", "New..."}));
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document.isEmpty());
        E2E::type(QStringLiteral("Another opening."));
        E2E::answers().saveFiles = {drafts + QStringLiteral("/Draft v1.2")};
        QVERIFY(E2E::choose({"File", "Save As..."}));
        QCOMPARE(E2E::answers().messages,
                 QStringList(QStringLiteral("“Draft v1.2.qll” already exists. Do you want to "
                                            "replace it?")));
        QCOMPARE(E2E::fileBytes(saved), first);
        QVERIFY(E2E::frontDocument()->document.isEmpty());
        E2E::answers() = {};
        E2E::answers().dialogs << E2E::pressing(QStringLiteral("Don't Save"));
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_VERIFY(E2E::frontDocument() && !E2E::frontDocument()->document.isEmpty());

        const QString older =
            E2E::writeDocument(QStringLiteral("Drafts/Draft v1.1"),
                               {{QStringLiteral("Opening"), QStringLiteral("Version one.")}});
        for (const QString& path : {saved, older}) {
            E2E::answers().openFiles = {path};
            QVERIFY(E2E::choose({"File", "Open..."}));
            QTRY_COMPARE(E2E::frontDocument()->document, path);
            QCOMPARE(E2E::title(E2E::frontDocument()), QFileInfo(path).fileName());
            QVERIFY(!E2E::frontDocument()->wpText->Text().contains(QStringLiteral("<root>")));
            QVERIFY(E2E::choose({"File", "Close"}));
        }
        QVERIFY(E2E::answers().messages.isEmpty());
    }

    // Backups go to a folder the writer chose; when it is gone (a drive
    // unplugged, a folder tidied away) the window says so instead of
    // quietly backing up nothing from then on.
    void backupsIntoAFolderThatIsGoneSaySo()
    {
        const QString backups = QDir::homePath() + QStringLiteral("/Back ups");
        QVERIFY(QDir().mkpath(backups));
        E2E::answers().folders = {backups};
        E2E::answers().dialogs << [](QDialog* dialog) {
            E2E::clickButton(dialog, QStringLiteral("Select Backup Folder:"));
            E2E::clickButton(dialog, QStringLiteral("Save"));
            return dialog->result();
        };
        QVERIFY(E2E::choose({"File", "Preferences..."}));
        docWindow* story = E2E::frontDocument();
        E2E::answers().ticks = story->typingTime + 1000;
        story->AutoBackTimer_Action();
        QCOMPARE(QDir(backups).entryList(QDir::Files).size(), 1);

        // Told once, not at every period; the status line says it while it lasts.
        QVERIFY(QDir(backups).removeRecursively());
        const QString gone =
            QStringLiteral("Couldn't back up the file: there is no folder “%1”.").arg(backups);
        for (int period = 0; period < 3; ++period) {
            story->AutoBackTimer_Action();
            QCOMPARE(E2E::statusLine(story), gone);
        }
        QCOMPARE(E2E::answers().messages, QStringList{gone});
        QVERIFY(!QFileInfo::exists(backups));
    }

    // Another program changed the file since it was opened: Save asks
    // before it writes over those changes, and Save As keeps both.
    void saveAsksBeforeWritingOverAnotherProgramsChange()
    {
        docWindow* shared = E2E::openWritten(QStringLiteral("Shared.qll"),
                                             {{QStringLiteral("Ours"), QStringLiteral("Ours.")}});
        QVERIFY(shared);
        const QString path = shared->document;
        writeAsAnotherProgram(path, theirVersion());
        E2E::type(QStringLiteral("Mine. "));
        const QString question = QStringLiteral("“Shared.qll” was changed by another program "
                                                "since you opened it.");

        E2E::answers().buttons = {QStringLiteral("Cancel")};
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(E2E::answers().messages, QStringList{question});
        QCOMPARE(E2E::fileBytes(path), theirVersion());
        QVERIFY(E2E::showsModified(shared));

        // Closing asks too.
        E2E::answers() = {};
        E2E::answers().dialogs << E2E::pressing(QStringLiteral("Save"));
        E2E::answers().buttons = {QStringLiteral("Cancel")};
        QVERIFY(E2E::choose({"File", "Close"}));
        QCOMPARE(E2E::answers().messages, QStringList{question});
        QVERIFY(shared->isVisible());
        QCOMPARE(E2E::fileBytes(path), theirVersion());

        const QString mine = QDir::homePath() + QStringLiteral("/Shared mine.qll");
        E2E::answers() = {};
        E2E::answers().buttons = {QStringLiteral("Save As...")};
        E2E::answers().saveFiles = {mine};
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(shared->document, mine);
        QVERIFY(!E2E::showsModified(shared));
        QCOMPARE(E2E::fileBytes(path), theirVersion());

        // Saved anyway, the file is ours, and the next save asks nothing.
        writeAsAnotherProgram(mine, theirVersion());
        E2E::type(QStringLiteral("Again. "));
        E2E::answers() = {};
        E2E::answers().buttons = {QStringLiteral("Save Anyway")};
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(E2E::answers().messages.size(), 1);
        QVERIFY(E2E::fileBytes(mine) != theirVersion());
        E2E::type(QStringLiteral("Once more. "));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(E2E::answers().messages.size(), 1);
        QVERIFY(!E2E::showsModified(shared));
        QVERIFY(E2E::choose({"File", "Close"}));
    }

    // An automatic save never writes over another program's change: it
    // saves beside the file, says so once, and the document stays changed.
    void anAutomaticSaveGoesBesideAChangedFile()
    {
        docWindow* notes = E2E::openWritten(QStringLiteral("Notes.qll"),
                                            {{QStringLiteral("Ours"), QStringLiteral("Ours.")}});
        QVERIFY(notes);
        const QString path = notes->document;
        writeAsAnotherProgram(path, theirVersion());
        const QString aside = QDir::homePath() + QStringLiteral("/Notes (auto-saved copy).qll");
        QByteArray earlier;
        for (const QString& typed : {QStringLiteral("One. "), QStringLiteral("Two. ")}) {
            E2E::type(typed);
            E2E::answers().ticks = notes->typingTime + 1000;
            notes->autosaveTimer_Action();
            QCOMPARE(E2E::fileBytes(path), theirVersion());
            QVERIFY(E2E::fileBytes(aside).contains("<SectionData>"));
            QVERIFY(E2E::fileBytes(aside) != earlier);
            earlier = E2E::fileBytes(aside);
            QVERIFY(E2E::showsModified(notes));
        }
        QCOMPARE(E2E::answers().messages.size(), 1);
        QVERIFY(E2E::answers().messages.first().startsWith(
            QStringLiteral("“Notes.qll” was changed by another program since you opened it, so "
                           "the automatic save did not replace it.")));
        QVERIFY(E2E::answers().explanations.first().contains(
            QStringLiteral("“Notes (auto-saved copy).qll”")));

        E2E::answers().buttons = {QStringLiteral("Save Anyway")};
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QVERIFY(E2E::fileBytes(path) != theirVersion());
        QVERIFY(!E2E::showsModified(notes));
        QVERIFY(E2E::choose({"File", "Close"}));
    }

    // While the writer is asked about a document, its automatic save waits
    // for the answer: nothing is written behind the question, whichever
    // question it is.
    void anAutomaticSaveWaitsWhileTheDocumentIsAskedAbout()
    {
        docWindow* drafts = E2E::openWritten(QStringLiteral("Drafts.qll"),
                                             {{QStringLiteral("Ours"), QStringLiteral("Ours.")}});
        QVERIFY(drafts);
        const QString path = drafts->document;
        const QString aside = QDir::homePath() + QStringLiteral("/Drafts (auto-saved copy).qll");
        // The writer takes a while to answer: the automatic save's period ends.
        const auto periodEnds = [drafts] {
            E2E::answers().ticks = drafts->typingTime + 1000;
            drafts->autosaveTimer->start(0);
            QTest::qWait(100);
        };

        writeAsAnotherProgram(path, theirVersion());
        E2E::type(QStringLiteral("Mine. "));
        E2E::answers().whileAsked = periodEnds;
        E2E::answers().buttons = {QStringLiteral("Save Anyway")};
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(E2E::answers().messages,
                 QStringList(QStringLiteral("“Drafts.qll” was changed by another program since "
                                            "you opened it.")));
        QVERIFY(!QFile::exists(aside));
        QVERIFY(E2E::fileBytes(path).contains("<SectionData>"));
        QVERIFY(!E2E::showsModified(drafts));

        writeAsAnotherProgram(path, theirVersion());
        E2E::type(QStringLiteral("More. "));
        E2E::answers() = {};
        E2E::answers().dialogs << [periodEnds](QDialog* question) {
            periodEnds();
            return E2E::pressing(QStringLiteral("Don't Save"))(question);
        };
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_VERIFY(!drafts->isVisible());
        QVERIFY(E2E::answers().dialogs.isEmpty());
        QVERIFY(!QFile::exists(aside));
        QCOMPARE(E2E::fileBytes(path), theirVersion());
        QVERIFY(E2E::answers().messages.isEmpty());
    }

    // Saving over the file of a document open in another window would leave
    // that window unchanged beside a file that no longer holds its text, and
    // closing it, without a question, would lose the text for good.
    void saveAsOntoADocumentOpenElsewhereIsRefused()
    {
        const QByteArray story = E2E::fileBytes(storyPath());
        const QString other = E2E::writeDocument(
            QStringLiteral("Other.qll"), {{QStringLiteral("Notes"), QStringLiteral("Few.")}});
        E2E::answers().openFiles = {other};
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_COMPARE(E2E::frontDocument()->document, other);
        E2E::answers().saveFiles = {storyPath()};
        QVERIFY(E2E::choose({"File", "Save As..."}));
        QCOMPARE(E2E::answers().messages,
                 QStringList(QStringLiteral("Couldn't save as “Story.qll”: it is open in another "
                                            "window. Close that window first, or choose another "
                                            "name.")));
        QCOMPARE(E2E::fileBytes(storyPath()), story);
        QCOMPARE(E2E::frontDocument()->document, other);
        QCOMPARE(E2E::title(E2E::frontDocument()), QStringLiteral("Other.qll"));
        QVERIFY(E2E::choose({"File", "Close"}));
    }

    // The view window and its Window menu entry take the new name at once,
    // not when the view is next brought to the front.
    void aViewWindowTakesTheNewNameOfSaveAs()
    {
        const QString sketch =
            E2E::writeDocument(QStringLiteral("Sketch.qll"),
                               {{QStringLiteral("Opening"), QStringLiteral("It began.")}});
        E2E::answers().openFiles = {sketch};
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_COMPARE(E2E::frontDocument()->document, sketch);
        QPointer<docWindow> doc = E2E::frontDocument();
        QVERIFY(E2E::clickSection(doc, QStringLiteral("Opening")));
        QVERIFY(E2E::choose({"Section Tools", "Open Section as View Window"}));
        QPointer<QWidget> view = E2E::frontWindow();
        QVERIFY(view && view != doc && QTest::qWaitForWindowActive(view));
        QCOMPARE(E2E::title(view), QStringLiteral("Sketch.qll:Opening"));

        E2E::click(doc->wpText->viewport());
        QVERIFY(QTest::qWaitForWindowActive(doc));
        E2E::answers().saveFiles = {storyFolder() + QStringLiteral("/Renamed.qll")};
        QVERIFY(E2E::choose({"File", "Save As..."}));
        QCOMPARE(E2E::title(doc), QStringLiteral("Renamed.qll"));
        QCOMPARE(E2E::title(view), QStringLiteral("Renamed.qll:Opening"));
        QVERIFY(E2E::menuItem({"Window", "Renamed.qll:Opening"}));
        QVERIFY(!E2E::menuItem({"Window", "Sketch.qll:Opening"}));
        view->close();
        QTRY_VERIFY(!view);
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_VERIFY(!doc || !doc->isVisible());
    }
};

QUILLET_E2E_MAIN(SavingJourney)
#include "SavingJourney.moc"
