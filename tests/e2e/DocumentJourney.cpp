// A document opened from the command line, worked on through the menus and
// shortcuts of its window: counts, saving, speech, the section list's click
// and the manuals as PDF.
#include "E2E.h"

#include "foreign/PalmDocWriter.h"
#include "framework/CanvasControl.h"
#include "framework/EditField.h"
#include "stats/StatsDialog.h"
#include "window/SectionSplitBar.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTreeWidget>

#include <stdexcept>

namespace {

// The same path as the copy made by commandLine(); initTestCase() and the saving test both depend
// on it.
QString storyPath()
{
    return QDir::homePath() + QStringLiteral("/Story.qll");
}

// Null when no document is in front, and a different window once another one opens, so tests store
// the result before they open or close anything.
docWindow* story()
{
    return E2E::frontDocument();
}

// An object whose handler fails the way a fault deep in a command would.
class FailingHandler : public QObject
{
public:
    // Throws for QEvent::User only; other events take the normal way. The exception passes out
    // through the event delivery, so the test can go on only if the application catches it there.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("handler failed");
        return QObject::event(event);
    }
};

} // namespace

// Qt Test runs the slots in the order they are declared, and these build on one another: the "
// Thunder." typed in the first test is part of the text and counts expected in the next two.
class DocumentJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {E2E::homeCopy(QStringLiteral("Story.qll"))}; }

private slots:
    void initTestCase() { QTRY_VERIFY(story() && story()->document == storyPath()); }
    // Runs before every test and every data row, so lists of messages, addresses or sounds hold
    // only what that run caused.
    void init() { E2E::answers() = {}; }

    void commandLineDocumentShowsCountsAndSaves()
    {
        QCOMPARE(E2E::title(story()), QStringLiteral("Story.qll"));
        QVERIFY(!E2E::showsModified(story()));
        // The 46 characters are 31 in the first line, 1 for the line break and 14 in the second.
        // Typing " Thunder." adds 9 and gives 55. The expected word figures fit one word for six
        // characters, rounded down: 46 gives 7, 55 gives 9.
        QTRY_COMPARE(E2E::statusLine(story()), QStringLiteral("     Chars: 46  Words: 7"));
        E2E::click(story()->wpText->viewport());
        E2E::press(QKeySequence(QStringLiteral("Ctrl+End")));
        E2E::type(QStringLiteral(" Thunder."));
        QVERIFY(E2E::showsModified(story()));
        // The counts follow after a pause in typing.
        E2E::answers().ticks += 150;
        QTRY_COMPARE(E2E::statusLine(story()), QStringLiteral("     Chars: 55  Words: 9"));

        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QVERIFY(!E2E::showsModified(story()));
        // Section text is stored as Base64 with "\r" between lines. The whole text is encoded for
        // the search, because the encoding of a mere part need not appear inside that of the
        // whole.
        QVERIFY(E2E::fileBytes(storyPath())
                    .contains(QByteArray("It was a dark and stormy night.\rThe rain fell. Thunder.")
                                  .toBase64()));
    }

    // Going there and back shows that the counts follow the selected section. It ends on Opening,
    // the section the speech test expects in the pane.
    void switchingSectionsRefreshesTheCounts()
    {
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Middle")));
        QCOMPARE(story()->wpText->Text(), QStringLiteral("A cat sat on the mat."));
        QTRY_COMPARE(E2E::statusLine(story()), QStringLiteral("     Chars: 21  Words: 3"));
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Opening")));
        QTRY_COMPARE(E2E::statusLine(story()), QStringLiteral("     Chars: 55  Words: 9"));
    }

    void speakTextSpeaksTheSelectionOrTheSection()
    {
        E2E::click(story()->wpText->viewport());
        // Leaves the caret at the start with nothing selected, so the first Ctrl+K speaks the
        // whole section. Shift+End then selects the first line without its break, and the second
        // Ctrl+K speaks only that.
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Home")));
        QVERIFY(E2E::isEnabled({"Utilities", "Speak Text"}));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+K")));
        E2E::press(QKeySequence(QStringLiteral("Shift+End")));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+K")));
        QCOMPARE(E2E::answers().spoken,
                 QStringList({"It was a dark and stormy night.\rThe rain fell. Thunder.",
                              "It was a dark and stormy night."}));
    }

    void hidingTheSectionListClicks()
    {
        E2E::click(story()->moveBar);
        QVERIFY(story()->listCollapsed);
        // Compared before the second click, so exactly one sound belongs to hiding the list. The
        // second click brings the list back for the tests that follow.
        QCOMPARE(E2E::answers().sounds, QStringList{":/res/snd/168.wav"});
        E2E::click(story()->moveBar);
        QVERIFY(!story()->listCollapsed);
    }

    void optionOpensTheManualsAsPdf()
    {
        // While this is set the Help menu offers the PDF captions, so it has to stay on for both
        // choices. Once it is cleared, the ordinary caption must be found again.
        E2E::answers().option = true;
        QVERIFY(E2E::choose({"Help", "Quillet Light Manual (PDF version)..."}));
        QVERIFY(E2E::choose({"Help", "VEZozideing Manual (PDF version)..."}));
        QCOMPARE(E2E::answers().urls.size(), 2);
        QCOMPARE(QFileInfo(E2E::answers().urls[0].toLocalFile()).fileName(),
                 QStringLiteral("Quillet Light Manual.pdf"));
        QVERIFY(E2E::fileBytes(E2E::answers().urls[1].toLocalFile()).startsWith("%PDF-"));
        E2E::answers().option = false;
        QVERIFY(E2E::menuItem({"Help", "Quillet Light Manual..."}));
    }

    // A new document, and one made from a text, RTF or Palm DOC file, shows
    // its first section at once: the first keys typed go into it.
    void aFaultInAHandlerIsReportedOnceAndTheWorkGoesOn()
    {
        FailingHandler failing;
        // The same fault three times over, yet one message is expected: repeats are not to bury
        // the user in dialogs.
        for (int time = 0; time < 3; ++time) {
            QEvent fault(QEvent::User);
            QCoreApplication::sendEvent(&failing, &fault);
        }
        QTRY_COMPARE(E2E::answers().messages.size(), 1);
        QVERIFY(E2E::answers().messages[0].contains(QStringLiteral("internal error")));
        docWindow* window = story();
        QVERIFY(window);
        E2E::click(window->wpText);
        // Typing at position 0 lets startsWith() check the result whatever the section holds. Undo
        // then shows that menu commands still work after the fault.
        window->wpText->setSelStart(0);
        E2E::type(QStringLiteral("Still here. "));
        QVERIFY(window->wpText->Text().startsWith(QStringLiteral("Still here. ")));
        QVERIFY(E2E::choose({"Edit", "Undo"}));
    }

    void typingGoesIntoTheFirstSectionOfANewDocument_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // An empty file name stands for File > New; the other rows write their bytes to a file and
        // open it. The typed word is expected before the text read, as in "Typed" and "read"
        // giving "Typedread".
        QTest::newRow("new") << QString() << QByteArray() << QStringLiteral("Typed");
        QTest::newRow("text") << QStringLiteral("notes.txt") << QByteArray("read")
                              << QStringLiteral("Typedread");
        QTest::newRow("rtf") << QStringLiteral("notes.rtf") << QByteArray("{\\rtf1 rich}")
                             << QStringLiteral("Typedrich");
        QTest::newRow("palm") << QStringLiteral("notes.pdb") << PalmDocWriter::build("palm")
                              << QStringLiteral("Typedpalm");
    }
    void typingGoesIntoTheFirstSectionOfANewDocument()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        docWindow* before = story();
        if (file.isEmpty()) {
            QVERIFY(E2E::choose({"File", "New..."}));
        } else {
            QFile out(QDir::homePath() + u'/' + file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
            // Closing flushes the buffered bytes, so the program finds the complete file when it
            // opens it.
            out.close();
            E2E::answers().openFiles = {out.fileName()};
            QVERIFY(E2E::choose({"File", "Open..."}));
        }
        QTRY_VERIFY(story() != before);
        docWindow* created = story();
        // Typed without a click into the pane first, since the keyboard focus of a fresh document
        // is what is being tested.
        E2E::type(QStringLiteral("Typed"));
        QCOMPARE(created->selectedRow(), 0);
        QCOMPARE(created->wpText->Text(), text);
        // Clears the modified state so that Close need not ask about saving. The wait after it
        // makes sure the next row starts from the same document.
        created->textHasChanged(false);
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_COMPARE(story(), before);
    }

    // An emoji typed between two letters counts as one character in the
    // status line and in every row of the Statistics window.
    void aCharacterOutsideTheBasicPlaneCountsAsOne()
    {
        docWindow* before = story();
        QVERIFY(E2E::choose({"File", "New..."}));
        QTRY_VERIFY(story() != before);
        docWindow* created = story();
        E2E::type(QStringLiteral("a"));
        // One key event carrying both halves, as the window system sends it.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                            QString::fromUtf8("😀"), Qt::NoModifier);
        E2E::type(QStringLiteral("b"));
        // In UTF-16 the emoji takes two units, so this text has a size() of 4 while the status
        // line and the statistics must say 3.
        QCOMPARE(created->wpText->Text(), QString::fromUtf8("a😀b"));
        E2E::answers().ticks += 150;
        QTRY_COMPARE(E2E::statusLine(created), QStringLiteral("     Chars: 3  Words: "));

        QVERIFY(E2E::choose({"Utilities", "Info (Statistics)..."}));
        QTRY_VERIFY(StatsDialog::isOpen());
        QTreeWidget* list = StatsDialog::instance()->statList;
        // Checked first, so that topLevelItem() cannot return null for rows 1 and 2 in the loop.
        QCOMPARE(list->topLevelItemCount(), 3);
        for (int row = 1; row < 3; ++row) // the section and "All Sections"
            QCOMPARE(list->topLevelItem(row)->text(1), QStringLiteral("3"));
        StatsDialog::instance()->close();

        created->textHasChanged(false);
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_COMPARE(story(), before);
    }

    // A file name holding "&" shows whole in the Window and Open Recent menus.
    void namesWithAnAmpersandShowInTheMenus()
    {
        // Qt menus take a single "&" as the mark of a shortcut letter and do not draw it, so a
        // name put in unchanged would lose it.
        const QString renamed = QDir::homePath() + QStringLiteral("/R&D notes.qll");
        E2E::answers().saveFiles << renamed;
        QVERIFY(E2E::choose({"File", "Save As..."}));
        QTRY_COMPARE(E2E::title(story()), QStringLiteral("R&D notes.qll"));
        QVERIFY(E2E::isEnabled({"Window", "R&D notes.qll"}));
        QVERIFY(E2E::choose({"File", "Close"}));
        // Closing may leave no document at all, so a null story() counts as closed too.
        QTRY_VERIFY(!story() || story()->document != renamed);
        QVERIFY(E2E::choose({"File", "Open Recent", "R&D notes.qll"}));
        QTRY_VERIFY(story() && story()->document == renamed);
    }
};

QUILLET_E2E_MAIN(DocumentJourney)
#include "DocumentJourney.moc"
