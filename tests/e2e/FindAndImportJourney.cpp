// Find and Replace through the Find dialog, files brought in through the
// Import commands, File > Open and drops on a document window, and a script
// that changes the section shown.
#include "E2E.h"

#include "app/progressWindow.h"
#include "document/TextClass.h"
#include "find/FindDialog.h"
#include "foreign/PalmDocWriter.h"
#include "framework/EditField.h"
#include "scripteditor/scriptPalette.h"
#include "scripting/scriptRunModule.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QString homeFile(const QString& name)
{
    return QDir::homePath() + QLatin1Char('/') + name;
}

// Creates the parent folders first, so a name such as "folder/notes.md" works before the folder
// exists. The file is closed on return, so its bytes are on disk before the caller uses the path.
// The path comes back even when the file could not be opened; the test that reads it then fails.
QString writeHomeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = homeFile(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A PNG signature and the start of its header: 16 by 16 pixels.
const QByteArray kPicture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10", 24);

// Looked up afresh on each call, so after an open or a close it means whichever document is in
// front then. It can be null between windows, which is why the waits below test it before using
// it.
docWindow* story()
{
    return E2E::frontDocument();
}

QStringList sectionNames(const docWindow* window)
{
    QStringList names;
    // Sections count from 1 and ubound() is the last valid index, not one past it.
    for (int n = 1; n <= window->ubound(); ++n)
        names << window->theText[n]->name;
    return names;
}

// A section's text as the user sees it: the pane's for the section shown.
QString sectionText(const docWindow* window, const QString& name)
{
    for (int n = 1; n <= window->ubound(); ++n)
        if (window->theText[n]->name == name)
            return n == window->oldCategory ? window->wpText->Text() : window->theText[n]->text;
    // A missing section gives a null string, which QCOMPARE treats as equal to an empty one, so
    // compare with text that is not empty.
    return QString();
}

// A Find dialog driver: fills the fields, chooses the range, presses a button.
std::function<int(QDialog*)> findDialog(const QString& find, const QString& replace, bool all,
                                        const QString& button)
{
    // Captures by value, because the driver is queued and runs after the arguments of this call
    // are gone.
    return [=](QDialog* dialog) {
        // The cast is not checked at run time: queue this driver just before a command that brings
        // up the Find dialog, never for another dialog.
        auto* findDialog = static_cast<FindDialog*>(dialog);
        findDialog->FindEdit->setText(find);
        findDialog->ReplaceEdit->setText(replace);
        (all ? findDialog->RadioAll : findDialog->RadioLimit)->setChecked(true);
        return E2E::pressing(button)(dialog);
    };
}

// Opens the document through File > Open..., as the front window.
bool openDocument(const QString& path)
{
    // The answer is queued before the command that asks for it. The wait then runs the event loop
    // until the window showing exactly this path is in front, or gives up and returns false.
    E2E::answers().openFiles << path;
    return E2E::choose({"File", "Open..."}) &&
           QTest::qWaitFor([&] { return story() && story()->document == path; });
}

// Saves the front document, closes it and opens the file again.
bool saveAndReopen(const QString& path)
{
    E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
    E2E::press(QKeySequence(QStringLiteral("Ctrl+W")));
    // The old window must be gone before the file is opened again; otherwise the wait in
    // openDocument could be met at once by the window still closing, and the test would read
    // memory instead of the file.
    return QTest::qWaitFor([&] { return !story() || story()->document != path; }) &&
           openDocument(path);
}

// Drags the files over a widget and drops them there, as a file manager does.
void dropFiles(QWidget* target, const QStringList& paths)
{
    // The events hold just a pointer to this data. It can live on the stack because sendEvent
    // delivers each event before it returns.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    // Enter and move come before the drop, as in a real drag, so the widget can set up its drag
    // state. Whether it accepts them is not looked at: the drop is sent in either case, and the
    // widget's own drop handling must refuse what it does not take.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share one running program. Later
// tests build on what earlier ones leave: the picture test expects the doubled full stop that the
// step-by-step replacement put in "Middle". Moving a test, or running one alone, can therefore
// break it.
class FindAndImportJourney : public QObject
{
    Q_OBJECT

public:
    // Works on a copy in the home folder, since the tests save the document in place.
    static QStringList commandLine()
    {
        const QString path = homeFile(QStringLiteral("Story.qll"));
        QFile::copy(QStringLiteral(QUILLET_FIXTURES "/e2e/Story.qll"), path);
        // QFile::copy carries the permissions over, so a read-only fixture would give a copy that
        // the saves could not write.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return {path};
    }

private slots:
    // Runs once before the tests and waits until the document from the command line is in front,
    // as the first test uses story() without a check.
    void initTestCase() { QTRY_VERIFY(story() && story()->document.endsWith("Story.qll")); }
    // Runs before each test, so messages, beeps and queued dialogs are counted per test and an
    // answer left over cannot leak into the next.
    void init() { E2E::answers() = {}; }

    // The caret stands at 0 and the search is for a small "a". Finding the "A" at 0 shows that the
    // match ignores case and that the search includes the character at the caret; starting one
    // further on would select the "a" of "cat" at 3.
    void findFromTheStartOfASection()
    {
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Middle")));
        // Puts the focus in the text pane, so that Ctrl+Home moves the caret there and not in the
        // section list.
        E2E::click(story()->wpText->viewport());
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Home")));
        E2E::answers().dialogs << findDialog(QStringLiteral("a"), QString(), false,
                                             QStringLiteral("Find"));
        QVERIFY(E2E::choose({"Edit", "Find"}));
        QCOMPARE(story()->wpText->SelStart(), 0);
        QCOMPARE(story()->wpText->SelText(), QStringLiteral("A"));
    }

    void stepByStepReplaceAllEndsAndTheCloseBoxDoesNothing()
    {
        // Held down for the whole command; it is what sets this run apart from a plain Replace
        // All, whose message speaks of occurrences instead of items.
        E2E::answers().option = true;
        // The replacement contains the text sought, so a search that looked again at what it had
        // just inserted would never end. Two full stops in "Opening" and one in "Middle" make the
        // 3 items, each doubled once.
        E2E::answers().dialogs << findDialog(QStringLiteral("."), QStringLiteral(".."), true,
                                             QStringLiteral("Replace All"));
        QVERIFY(E2E::choose({"Edit", "Find"}));
        E2E::answers().option = false;
        QCOMPARE(E2E::answers().messages, QStringList{"3 items were replaced."});
        QCOMPARE(sectionText(story(), "Opening"),
                 QStringLiteral("It was a dark and stormy night..\rThe rain fell.."));
        QCOMPARE(sectionText(story(), "Middle"), QStringLiteral("A cat sat on the mat.."));

        // Closes the dialog by its window rather than by a button, and hands back the result that
        // closing left.
        E2E::answers().dialogs << [](QDialog* dialog) {
            dialog->close();
            return int(dialog->result());
        };
        QVERIFY(E2E::choose({"Edit", "Find"}));
        QCOMPARE(sectionText(story(), "Middle"), QStringLiteral("A cat sat on the mat.."));
    }

    void importedFolderIsUnsavedWork()
    {
        // Saving first gives an unmodified document, so the modified mark checked at the end can
        // come just from the import.
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QVERIFY(!E2E::showsModified(story()));
        writeHomeFile(QStringLiteral("folder/notes.md"), "# notes");
        writeHomeFile(QStringLiteral("folder/book.pdb"), PalmDocWriter::build("palm text"));
        writeHomeFile(QStringLiteral("folder/picture.png"), kPicture);
        // One closing brace too many: two groups open and three close. The text is still read in
        // full, and the surplus brace brings the one message expected below.
        writeHomeFile(QStringLiteral("folder/story.rtf"), "{\\rtf1 Once {\\b upon}}}");
        E2E::answers().folders << homeFile(QStringLiteral("folder"));
        QVERIFY(E2E::choose({"File", "Import", "Folder..."}));
        const QStringList names = sectionNames(story());
        QVERIFY2(names.contains("notes") && names.contains("book") && names.contains("story") &&
                     !names.contains("picture"),
                 qPrintable(names.join(u',')));
        QCOMPARE(sectionText(story(), "book"), QStringLiteral("palm text"));
        QCOMPARE(sectionText(story(), "story"), QStringLiteral("Once upon"));
        // A single message, the one about the RTF file: the picture in the folder is passed over
        // without a word, unlike a picture dropped by name in the next test.
        QCOMPARE(E2E::answers().messages.size(), 1);
        QVERIFY(E2E::answers().messages.first().startsWith("\"story.rtf\": The RTF file may be"));
        QVERIFY(E2E::showsModified(story()));

        // Close asks before the imported sections are lost; Cancel keeps them.
        E2E::answers().dialogs << E2E::pressing(QStringLiteral("Cancel"));
        QVERIFY(E2E::choose({"File", "Close"}));
        // An empty queue shows that the question was really asked and took the Cancel. Without
        // this, a close that did nothing at all would pass too.
        QVERIFY(E2E::answers().dialogs.isEmpty());
        QVERIFY(story() && story()->isVisible());
    }

    void filesDroppedOnTheSectionListAreImported()
    {
        const QString rtf =
            writeHomeFile(QStringLiteral("dropped.rtf"), "{\\rtf1 Dropped {\\i words}}");
        const QString palm =
            writeHomeFile(QStringLiteral("dropped.pdb"), PalmDocWriter::build("dropped palm"));
        const QString picture = writeHomeFile(QStringLiteral("dropped.png"), kPicture);
        const int before = story()->ubound();
        dropFiles(story()->topicsList->viewport(), {rtf, palm, picture});
        // Three files go in and two sections come out, as the picture is refused. Sections are
        // named after the file without its extension, so the second "dropped" becomes "dropped 1";
        // the RTF file keeps the plain name because it comes first in the list.
        QCOMPARE(story()->ubound(), before + 2);
        QCOMPARE(sectionText(story(), "dropped"), QStringLiteral("Dropped words"));
        QCOMPARE(sectionText(story(), "dropped 1"), QStringLiteral("dropped palm"));
        // value(0) gives an empty string when there is no message, so the check fails with its
        // text instead of stopping on an index out of range.
        QVERIFY2(E2E::answers().messages.value(0).contains("not a text"),
                 qPrintable(E2E::answers().messages.join(u'\n')));
    }

    void aPictureDroppedOnThePaneIsRefused()
    {
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Middle")));
        // Clears the modified mark left by the sections imported before, so that the last check
        // speaks of this drop alone.
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        const QString picture = writeHomeFile(QStringLiteral("pane.png"), kPicture);
        dropFiles(story()->wpText->viewport(), {picture});
        QCOMPARE(story()->wpText->Text(), QStringLiteral("A cat sat on the mat.."));
        // On the pane the refusal is a beep, where the section list answers with a message.
        QCOMPARE(E2E::answers().beeps, 1);
        QVERIFY(!E2E::showsModified(story()));
    }

    void aScriptsNewTextOfTheShownSectionStays()
    {
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Middle")));
        QFile script(scriptModule::scriptsLocation() + QStringLiteral("/Set Middle.qsc"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("// VEZozide API=\"1.0\"\n"
                     "setSectionText \"Middle\", \"Changed by a script\"\n");
        // Flushes the script to disk before the palette lists it and runs it.
        script.close();
        if (!scriptPalette::exists() || !scriptPalette::instance()->isVisible())
            QVERIFY(E2E::choose({"Window", "Show Script Palette"}));
        scriptPalette* palette = scriptPalette::instance();
        // Reads the folder again: a palette that was already open would not be sure to list a
        // script written just now.
        palette->init(scriptModule::scriptsLocation());
        const QList<QTreeWidgetItem*> rows =
            palette->scriptLB->findItems(QStringLiteral("Set Middle.qsc"), Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        // visualItemRect is in the viewport's coordinates, so the click goes to the viewport and
        // not to the list itself. It selects the row whose script the button below runs.
        E2E::click(palette->scriptLB->viewport(),
                   palette->scriptLB->visualItemRect(rows.first()).center());
        E2E::click(palette->tinyButton[4]);
        QTRY_COMPARE(story()->wpText->Text(), QStringLiteral("Changed by a script"));
        // Leaving the section and coming back takes the text out of the pane and in again. The
        // script's text must survive both, so an old copy held by either the pane or the section
        // would show here.
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Opening")));
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Middle")));
        QCOMPARE(story()->wpText->Text(), QStringLiteral("Changed by a script"));
    }

    void aDamagedRtfFileOpensWithTheTextRead()
    {
        // The RTF group is never closed and the text stops in mid-word; what was read up to there
        // is kept.
        E2E::answers().openFiles << writeHomeFile(QStringLiteral("cut.rtf"),
                                                  "{\\rtf1\\ansi Chapter one was never fin");
        QVERIFY(E2E::choose({"File", "Open..."}));
        // An RTF file opens as a new document without a path, and the empty path tells its window
        // from Story.qll. Its one section is named with the extension, "cut.rtf", where an import
        // drops it. This window stays open for the tests after it.
        QTRY_VERIFY(story() && story()->document.isEmpty());
        QVERIFY(E2E::title(story()).startsWith("Untitled"));
        QCOMPARE(sectionText(story(), "cut.rtf"), QStringLiteral("Chapter one was never fin"));
        QCOMPARE(E2E::answers().messages.size(), 1);
        QVERIFY(E2E::answers().messages.first().startsWith("\"cut.rtf\": The RTF file may be"));
    }

    // Replace All through every section keeps each caret and selection on
    // the text it stood at, in the sections not shown too, and so does the
    // file saved after it.
    void replaceAllKeepsEachSectionsCaretInPlace()
    {
        // The numbers after a text are the caret, counted from 0, and the length of the selection.
        // In "Caret" 9 is just before "end"; three replacements, each two characters longer, move
        // it to 15. In "Selection" 3 and 3 mark "Xab". In "Inside" 3 lies between the "a" and the
        // "b". The matches are 2, 3, 3 and 1, which make the 9 reported.
        const QString path =
            E2E::writeDocument(QStringLiteral("Carets.qll"),
                               {{QStringLiteral("Shown"), QStringLiteral("ab ab tail")},
                                {QStringLiteral("Caret"), QStringLiteral("ab ab ab end"), 9},
                                {QStringLiteral("Selection"), QStringLiteral("ab Xab ab"), 3, 3},
                                {QStringLiteral("Inside"), QStringLiteral("xxab"), 3}});
        QVERIFY(openDocument(path));
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Shown")));
        E2E::click(story()->wpText->viewport());
        E2E::press(QKeySequence(QStringLiteral("Ctrl+End")));
        // Four steps back from the end put the caret just before "tail".
        for (int i = 0; i < 4; ++i)
            E2E::press(QKeySequence(Qt::Key_Left));

        E2E::answers().dialogs << findDialog(QStringLiteral("ab"), QStringLiteral("abcd"), true,
                                             QStringLiteral("Replace All"));
        QVERIFY(E2E::choose({"Edit", "Find"}));
        QCOMPARE(E2E::answers().messages, QStringList{"9 occurrences replaced."});
        // Compares the text after the caret rather than its position, so the expected value does
        // not depend on how far the replacements shifted it.
        const auto afterCaret = [] {
            const QString text = story()->wpText->Text();
            return text.mid(story()->wpText->SelStart());
        };
        QCOMPARE(afterCaret(), QStringLiteral("tail"));
        // From here on the carets come from the file, so this checks that they were saved as well
        // as moved.
        QVERIFY(saveAndReopen(path));
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Caret")));
        QCOMPARE(afterCaret(), QStringLiteral("end"));
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Selection")));
        QCOMPARE(story()->wpText->SelText(), QStringLiteral("Xabcd"));
        // A caret inside a replaced occurrence goes to its replacement's start.
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Inside")));
        QCOMPARE(afterCaret(), QStringLiteral("abcd"));
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Shown")));
        QCOMPARE(afterCaret(), QStringLiteral("tail"));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+W")));
        // Waits until another document is in front, since the next test starts from story().
        QTRY_VERIFY(story() && story()->document != path);
    }

    // Replace All through every section takes no undo snapshot of the old
    // text: Undo after it leaves the shown section replaced like the others,
    // and the file saved holds every replacement.
    void undoAfterReplaceAllThroughSectionsKeepsEveryReplacement()
    {
        // "cat" also matches inside "cats", so each section has one match and the other section
        // ends as "two dogs".
        const QString path = E2E::writeDocument(
            QStringLiteral("Undo.qll"), {{QStringLiteral("Shown"), QStringLiteral("one cat")},
                                         {QStringLiteral("Other"), QStringLiteral("two cats")}});
        QVERIFY(openDocument(path));
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Shown")));
        E2E::answers().dialogs << findDialog(QStringLiteral("cat"), QStringLiteral("dog"), true,
                                             QStringLiteral("Replace All"));
        QVERIFY(E2E::choose({"Edit", "Find"}));
        QCOMPARE(E2E::answers().messages, QStringList{"2 occurrences replaced."});
        QVERIFY(E2E::choose({"Edit", "Undo"}));
        QCOMPARE(story()->wpText->Text(), QStringLiteral("one dog"));
        QVERIFY(E2E::showsModified(story()));
        QVERIFY(saveAndReopen(path));
        QCOMPARE(sectionText(story(), "Shown"), QStringLiteral("one dog"));
        QCOMPARE(sectionText(story(), "Other"), QStringLiteral("two dogs"));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+W")));
        QTRY_VERIFY(story() && story()->document != path);
    }

    // Replace All in the section shown, ignoring case: Undo brings back the
    // old text with every spelling, caret and selection as they were, a
    // second Undo the replacements, and so on; a key typed after a pause is
    // undone on its own. A key typed straight after the Replace All takes no
    // snapshot: Undo then brings back the text from before the Replace All.
    void undoAfterReplaceAllInTheSection()
    {
        // Five matches in four spellings, the last inside "sand". One undo must bring back each
        // spelling, which putting "and" back for every "&" could not do.
        const QString before = QStringLiteral("And the cat and\rthe AND, aNd sand");
        const QString replaced = QStringLiteral("& the cat &\rthe &, & s&");
        const QString path = E2E::writeDocument(
            QStringLiteral("InSection.qll"),
            {{QStringLiteral("Shown"), before}, {QStringLiteral("Other"), QStringLiteral("and")}});
        QVERIFY(openDocument(path));
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Shown")));
        E2E::click(story()->wpText->viewport());
        // Selects "cat", at 8 to 10. Two characters go from the "And" before it, so after the
        // replacement the same word is selected at 6.
        story()->wpText->setSelStart(8);
        story()->wpText->setSelLength(3);
        // Passing false limits the command to the section shown; "Other" also holds "and" and is
        // checked below to be untouched.
        const auto replaceAll = [] {
            E2E::answers().dialogs << findDialog(QStringLiteral("and"), QStringLiteral("&"), false,
                                                 QStringLiteral("Replace All"));
            return E2E::choose({"Edit", "Find"});
        };
        QVERIFY(replaceAll());
        QCOMPARE(E2E::answers().messages, QStringList{"5 occurrences replaced."});
        QCOMPARE(story()->wpText->Text(), replaced);
        QCOMPARE(story()->wpText->SelText(), QStringLiteral("cat"));
        QVERIFY(E2E::showsModified(story()));

        QVERIFY(E2E::isEnabled({"Edit", "Undo"}));
        QVERIFY(E2E::choose({"Edit", "Undo"}));
        QCOMPARE(story()->wpText->Text(), before);
        QCOMPARE(story()->wpText->SelStart(), 8);
        QCOMPARE(story()->wpText->SelText(), QStringLiteral("cat"));
        // Undo swaps the two texts, so it also acts as redo. Each round goes to the replaced text
        // and back; going round twice shows that the swap does not wear out.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(E2E::choose({"Edit", "Undo"}));
            QCOMPARE(story()->wpText->Text(), replaced);
            QCOMPARE(story()->wpText->SelText(), QStringLiteral("cat"));
            QVERIFY(E2E::choose({"Edit", "Undo"}));
            QCOMPARE(story()->wpText->Text(), before);
            QCOMPARE(story()->wpText->SelText(), QStringLiteral("cat"));
        }
        // Leaves the replaced text in place, which the typing below starts from.
        QVERIFY(E2E::choose({"Edit", "Undo"}));
        QCOMPARE(story()->wpText->Text(), replaced);

        // Moves the clock well past the last typing, so the next key counts as typed after a pause
        // and takes a snapshot of its own. Without it, the Undo below would go back beyond the
        // replacement.
        E2E::answers().ticks = story()->typingTime + 1000;
        story()->wpText->setSelStart(0);
        E2E::type(QStringLiteral("x"));
        QCOMPARE(story()->wpText->Text(), QLatin1Char('x') + replaced);
        QVERIFY(E2E::choose({"Edit", "Undo"}));
        QCOMPARE(story()->wpText->Text(), replaced);
        QCOMPARE(sectionText(story(), "Other"), QStringLiteral("and"));

        QVERIFY(E2E::clickSection(story(), QStringLiteral("Other")));
        QVERIFY(replaceAll());
        // No pause is set here, so the "y" joins the Replace All: one Undo goes from "&y" straight
        // to "and", and the next brings "&y" back, key included.
        story()->wpText->setSelStart(1);
        E2E::type(QStringLiteral("y"));
        QVERIFY(E2E::choose({"Edit", "Undo"}));
        QCOMPARE(story()->wpText->Text(), QStringLiteral("and"));
        QVERIFY(E2E::choose({"Edit", "Undo"}));
        QCOMPARE(story()->wpText->Text(), QStringLiteral("&y"));
        QVERIFY(saveAndReopen(path));
        QCOMPARE(sectionText(story(), "Shown"), replaced);
        QCOMPARE(sectionText(story(), "Other"), QStringLiteral("&y"));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+W")));
        QTRY_VERIFY(story() && story()->document != path);
    }

    // Replace All through a long document runs under the progress window; a
    // second one straight after, while the first window is being deleted,
    // replaces everything too and leaves no window behind.
    void replaceAllTwiceThroughALongDocument()
    {
        // Takes the first section by number because the document in front may be the untitled one
        // left from the damaged RTF file. The counts below need a document with no other "x" or
        // "y": "Chapter one was never fin" has neither, while the "stormy night" of Story.qll
        // would add a "y".
        QVERIFY(E2E::clickSection(story(), story()->theText[1]->name));
        E2E::click(story()->wpText->viewport());
        QApplication::clipboard()->setText(QString(40000, u'x'));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+V")));
        // Both drivers are queued before the first command, so the two runs follow each other
        // directly. The second looks for what the first put in, so it reaches 40000 just when the
        // first missed nothing.
        E2E::answers().dialogs << findDialog(QStringLiteral("x"), QStringLiteral("y"), true,
                                             QStringLiteral("Replace All"))
                               << findDialog(QStringLiteral("y"), QStringLiteral("z"), true,
                                             QStringLiteral("Replace All"));
        QVERIFY(E2E::choose({"Edit", "Find"}));
        QVERIFY(E2E::choose({"Edit", "Find"}));
        QCOMPARE(E2E::answers().messages,
                 QStringList(2, QStringLiteral("40000 occurrences replaced.")));
        QCOMPARE(story()->wpText->Text().count(u'z'), 40000);
        const auto progressShown = [] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::any_of(windows.begin(), windows.end(), [](QWidget* window) {
                // The word class makes the name mean the type even where a function or variable of
                // the same name is in scope. A hidden window waiting to be deleted does not count
                // as shown.
                return qobject_cast<class progressWindow*>(window) && window->isVisible();
            });
        };
        // Retries while events are handled, which gives a deferred deletion the time to happen.
        QTRY_VERIFY(!progressShown());
    }
};

QUILLET_E2E_MAIN(FindAndImportJourney)
#include "FindAndImportJourney.moc"
