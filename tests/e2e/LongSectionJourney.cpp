// A section far longer than one screen, brought in from a text file: the pane
// shows it at once, and typing, Find, clicks, paging, Undo, Select All and
// switching sections keep the caret where the writer sees it.
#include "E2E.h"

#include "find/FindDialog.h"
#include "framework/EditField.h"
#include "framework/PaneLayout.h"
#include "window/docWindow.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Must stay above 2000, because the Find journey searches for "Paragraph 2000 " and expects it far
// from both ends.
const int kParagraphs = 4000;

// Gives the same text at every call, so it serves both to write the file and to check the length.
// Paragraph i repeats its words 1 + i % 9 times: paragraph 0 once, paragraph 8 nine times,
// paragraph 9 once again, so that paragraphs wrap to different heights. The blank after the number
// keeps "Paragraph 200 " from matching paragraph 2000.
QString longText()
{
    QStringList paragraphs;
    for (int i = 0; i < kParagraphs; ++i)
        paragraphs << QStringLiteral("Paragraph %1 ").arg(i) +
                          QStringLiteral("with a few more words ").repeated(1 + i % 9);
    return paragraphs.join(u'\n') + u'\n';
}

// Null until the front document lists the imported section, which lets initTestCase poll it. The
// other helpers use the result unchecked, so they may run only after that wait has succeeded.
docWindow* longDocument()
{
    docWindow* doc = E2E::frontDocument();
    return doc && doc->sectionNames().contains(QStringLiteral("long.txt")) ? doc : nullptr;
}

EditField* pane()
{
    return longDocument()->wpText;
}

// Whether the caret is drawn inside the pane's viewport.
bool caretInView()
{
    // Both rectangles are in viewport coordinates. The whole caret has to fit: one cut off by the
    // upper or lower edge counts as out of view.
    return pane()->viewport()->rect().contains(pane()->cursorRect());
}

// The handler runs later, when the dialog opens, so it keeps its own copy of the text. The cast is
// unchecked: queue it only ahead of a command that opens the Find dialog.
std::function<int(QDialog*)> finding(const QString& text)
{
    return [text](QDialog* dialog) {
        auto* find = static_cast<FindDialog*>(dialog);
        find->FindEdit->setText(text);
        find->RadioLimit->setChecked(true);
        return E2E::pressing(QStringLiteral("Find"))(dialog);
    };
}

} // namespace

// The test functions run in the order they are declared and share one document, caret and scroll
// position. The click relies on the match that Find selected, paging starts from the clicked
// place, and the undo steps start from where paging ended. Moving or removing one changes the
// start of those after it.
class LongSectionJourney : public QObject
{
    Q_OBJECT

public:
    // Writes the file before handing over its path, since the program is to find it there as its
    // argument.
    static QStringList commandLine()
    {
        const QString path = QDir::homePath() + QStringLiteral("/long.txt");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(longText().toUtf8());
        return {path};
    }

private slots:
    void initTestCase()
    {
        QTRY_VERIFY(longDocument());
        QVERIFY(E2E::clickSection(longDocument(), QStringLiteral("long.txt")));
        // Holds because the text is plain ASCII, one byte to a character, and each line break
        // stays one character in the pane, "\n" in the file and "\r" in Text().
        QCOMPARE(pane()->Length(), int(longText().size()));
    }

    // Runs before each test function, so ticks or dialog answers set by one do not reach the next.
    void init() { E2E::answers() = {}; }

    void typingAtTheEndShowsTheCaret()
    {
        E2E::click(pane()->viewport());
        E2E::press(QKeySequence(QStringLiteral("Ctrl+End")));
        E2E::type(QStringLiteral("The end."));
        // The imported text ends with a line break, so the typing lands on an empty last line,
        // right after the "\r".
        QVERIFY(pane()->Text().endsWith(QStringLiteral("words \rThe end.")));
        QVERIFY(caretInView());
    }

    void findScrollsToAMatchInTheMiddle()
    {
        // The caret was left at the very end. From the top, the match is thousands of lines away,
        // so a visible caret afterwards means that the pane scrolled.
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Home")));
        // Queued before the command, because the dialog opens and is answered while choose() is
        // still running.
        E2E::answers().dialogs << finding(QStringLiteral("Paragraph 2000 "));
        QVERIFY(E2E::choose({"Edit", "Find"}));
        QCOMPARE(pane()->SelText(), QStringLiteral("Paragraph 2000 "));
        QVERIFY(caretInView());
    }

    void aClickPutsTheCaretWhereItLands()
    {
        const int match = pane()->SelStart();
        QTextCursor at(pane()->document());
        // A separate cursor finds the spot between "Para" and "graph" without moving the pane's
        // own caret, so only the click can bring the caret there. cursorRect() then gives the spot
        // in the viewport coordinates that the click needs.
        at.setPosition(match + 4);
        E2E::click(pane()->viewport(), pane()->cursorRect(at).center());
        QCOMPARE(pane()->SelStart(), match + 4);
        QCOMPARE(pane()->SelLength(), 0);
    }

    void pageDownMovesOneScreen()
    {
        QScrollBar* bar = pane()->verticalScrollBar();
        const int before = bar->value();
        const int caret = pane()->SelStart();
        E2E::press(QKeySequence(QKeySequence::MoveToNextPage));
        // Half a viewport is enough, as a page step may keep some lines of the old screen in view.
        QVERIFY(bar->value() - before >= pane()->viewport()->height() / 2);
        QVERIFY(pane()->SelStart() > caret);
        QVERIFY(caretInView());
    }

    // Undo puts back only what changed: the rest of the text stays laid out.
    void undoOfOneKeyRestoresItWhereItWas()
    {
        const auto* layout = qobject_cast<PaneLayout*>(pane()->document()->documentLayout());
        // The check after the undo that the layout is still complete means something only if it
        // was complete before, so the wait comes first.
        QTRY_VERIFY_WITH_TIMEOUT(layout->isLaidOut(), 20000);
        const QString before = pane()->Text();
        const int caret = pane()->SelStart();
        // A pause: the next key takes the undo snapshot.
        E2E::answers().ticks = longDocument()->typingTime + 1000;
        E2E::press(QKeySequence(Qt::Key_Backspace));
        // Exactly the character before the caret is gone: with the caret at 10, the first 9
        // characters are joined to everything from index 10 on.
        QCOMPARE(pane()->Text(), before.left(caret - 1) + before.mid(caret));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(pane()->Text(), before);
        QCOMPARE(pane()->SelStart(), caret);
        QVERIFY(layout->isLaidOut());
        QVERIFY(caretInView());
        // A second undo takes back the first, so the character is deleted again and the caret
        // stands one place earlier. The journeys after this one start from that text.
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(pane()->Text(), before.left(caret - 1) + before.mid(caret));
        QCOMPARE(pane()->SelStart(), caret - 1);
        QVERIFY(E2E::showsModified(longDocument()));
    }

    void anotherSectionAndBackKeepsCaretAndScroll()
    {
        const int caret = pane()->SelStart();
        const int line = pane()->ScrollPosition();
        QVERIFY(E2E::choose({"Section Tools", "Add Section..."}));
        QVERIFY(E2E::clickSection(longDocument(), QStringLiteral("Untitled")));
        // An empty pane proves that the other section was really shown; otherwise the caret and
        // scroll checks below would pass without any switch.
        QCOMPARE(pane()->Length(), 0);
        QVERIFY(E2E::clickSection(longDocument(), QStringLiteral("long.txt")));
        QCOMPARE(pane()->SelStart(), caret);
        QCOMPARE(pane()->ScrollPosition(), line);
        QVERIFY(caretInView());
    }

    // Select All holds Command, which follows a selected name as a link; the
    // whole text names nothing, and the typing before it can still be undone.
    void selectAllAndBackKeepTheUndoOfTheTypingBefore()
    {
        const QString before = pane()->Text();
        const int caret = pane()->SelStart();
        // Again a pause, so that the first letter takes a new snapshot and one undo removes all of
        // "xyz" without touching earlier changes.
        E2E::answers().ticks = longDocument()->typingTime + 1000;
        E2E::type(QStringLiteral("xyz"));
        E2E::answers().command = true; // held for the shortcut
        E2E::press(QKeySequence(QStringLiteral("Ctrl+A")));
        // Let go before the arrow key, which is meant to be a plain one that only drops the
        // selection.
        E2E::answers().command = false;
        QCOMPARE(pane()->SelLength(), pane()->Length());
        E2E::press(QKeySequence(Qt::Key_Left));
        QCOMPARE(pane()->SelLength(), 0);
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(pane()->Text(), before);
        QCOMPARE(pane()->SelStart(), caret);
        QVERIFY(caretInView());
    }
};

// The class is declared in a source file, so its generated moc code has to be included below it.
QUILLET_E2E_MAIN(LongSectionJourney)
#include "LongSectionJourney.moc"
