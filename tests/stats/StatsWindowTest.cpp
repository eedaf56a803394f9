/*
 * Drives document windows and the shared statistics window through Qt Test, checking table cells,
 * status line text, clocks and inserted dates. A test builds its document with makeDocument,
 * triggers counting or drawing through statusLine() or the timer action, then reads the outcome
 * from the dialog's list, a widget property or the pane. The dialog, its records and the settings
 * are global, so init sets a known start before each test and cleanup closes the dialog after it.
 * Key state and time are replaced through Seams hooks that last as long as their scope object.
 */
#include "app/GlobalsModule.h"
#include "document/NamedSection.h"
#include "document/TextClass.h"
#include "framework/CanvasControl.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "glossary/glossaryObjectClass.h"
#include "stats/StatsClass.h"
#include "stats/StatsDialog.h"
#include "stats/StatusLine.h"
#include "window/CurrentDocument.h"
#include "window/PaneUndo.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// A document window holding the named sections, the first one in the pane.
std::unique_ptr<docWindow> makeDocument(const QList<std::pair<QString, QString>>& sections)
{
    auto doc = std::make_unique<docWindow>();
    // The unique_ptr owns the window; if closing it also deleted it, the pointer would free it a
    // second time.
    doc->setAttribute(Qt::WA_DeleteOnClose, false);
    for (const auto& [name, text] : sections) {
        doc->theText.append(section(name, text));
        // Text and row are appended together, so a row number in the list is also the index of its
        // section in theText.
        doc->topicsList->AddRow(name);
    }
    doc->selectRow(0);
    return doc;
}

// Reads the cells of one column from top to bottom. Since instance() yields a dialog even when
// none was open, a test that expects a closed window has to ask isOpen() instead.
QStringList column(int c)
{
    QStringList cells;
    QTreeWidget* list = StatsDialog::instance()->statList;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        cells << list->topLevelItem(row)->text(c);
    return cells;
}

// A row counts as bold when its first cell is; the fonts of the other cells are not looked at.
QList<bool> boldRows()
{
    QList<bool> bold;
    QTreeWidget* list = StatsDialog::instance()->statList;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        bold << list->topLevelItem(row)->font(0).bold();
    return bold;
}

// Reads back the text last drawn from a property of the widget. A property that was never set
// gives an empty string too, so an empty result means only that nothing is shown.
QString shown(CanvasControl* area)
{
    return area->property("statusLineText").toString();
}

void closeStatistics()
{
    // Asking first matters, because instance() would otherwise create a dialog just to close it.
    if (StatsDialog::isOpen())
        StatsDialog::instance()->close();
    // Deferred deletions normally wait for the event loop. Delivering them here makes the dialog
    // really gone, so that the next instance() starts with a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every heading and count shows whole, and the last column ends inside the
// list's visible part.
bool showsEveryColumnInFull(StatsDialog* window)
{
    const QHeaderView* header = window->statList->header();
    // QTreeView makes sizeHintForColumn protected, while the base class has it public; the cast is
    // what lets this code call it.
    const auto* view = static_cast<const QAbstractItemView*>(window->statList);
    // The viewport leaves out the vertical scroll bar, so a column hidden behind the bar counts as
    // not shown.
    const int shown = window->statList->viewport()->width();
    for (int c = 0; c < header->count(); ++c) {
        // The name column is held to its heading only, since section names can be of any length;
        // the count columns must also fit their widest cell.
        const int needed = c == 0
                               ? header->sectionSizeHint(c)
                               : std::max(header->sectionSizeHint(c), view->sizeHintForColumn(c));
        // Fails on a column that is too narrow or runs past the right edge: one starting at 300
        // and 80 wide needs a viewport of at least 380.
        if (header->sectionSize(c) < needed ||
            header->sectionViewportPosition(c) + header->sectionSize(c) > shown)
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared, apart from init and
// cleanup, which it calls around each of them.
class StatsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        GlobalsModule::gWordsPerPage = 250;
        GlobalsModule::gInfoWindowToggle = true;
        GlobalsModule::gInfoDisplay = true;
        GlobalsModule::isActive = true;
        // Closing the dialog stores its geometry here, so without clearing it a test would open
        // the window where the one before left it.
        GlobalsModule::gStatsWindowPos.clear();
    }

    // Runs after a failed test as well, and after the test's local document has been destroyed.
    void cleanup() { closeStatistics(); }

    void infoCommandShowsEverySectionWithTheSummaryRowsOnTop()
    {
        // The middle section has the same name as the summary row, so the checks below fail if
        // rows are told apart by name alone.
        auto doc =
            makeDocument({{"Intro", "One two."}, {"All Sections", "a b c d. e f"}, {"Notes", "x"}});
        doc->selectRow(1);
        doc->wpText->setSelStart(0);
        // Seven characters from the start select "a b c d", which gives the 4 words of the
        // Selection row.
        doc->wpText->setSelLength(7);
        doc->statusLine().gatherStats(true);
        StatsDialog* window = StatsDialog::instance();
        QCOMPARE(window->windowTitle(), QString("\"Untitled\" Statistics"));
        QVERIFY(GlobalsModule::gStatsWindowOpen);
        QCOMPARE(GlobalsModule::gCurrentDoc.data(), doc.get());
        QCOMPARE(column(0),
                 QStringList({"Selection", "All Sections", "Intro", "All Sections", "Notes"}));
        // The summary row is the sum of the sections, 2 + 6 + 1 = 9, and leaves the selection's 4
        // out.
        QCOMPARE(column(2), QStringList({"4", "9", "2", "6", "1"}));
        QCOMPARE(column(5), QStringList({"1", "3", "1", "1", "1"}));
        // The current section is found as a section, not as the summary row.
        QCOMPARE(boldRows(), QList<bool>({true, true, false, true, false}));

        bool option = false;
        Seams::Hooks hooks;
        // The hook captures the variable by reference, so changing option later changes what the
        // next sort sees.
        hooks.optionKey = [&] { return option; };
        Seams::ScopedHooks scope(hooks);
        // Only the sections are sorted, here 6, 2, 1; the two rows on top keep their places.
        window->sortColumns(2); // most words first
        QCOMPARE(column(0),
                 QStringList({"Selection", "All Sections", "All Sections", "Intro", "Notes"}));
        option = true;
        window->sortColumns(0); // Z to A
        QCOMPARE(column(0),
                 QStringList({"Selection", "All Sections", "Notes", "Intro", "All Sections"}));
        // The records are sorted along with the rows, so the summary must still be at index 1. Its
        // kind is checked because a section shares its name.
        QCOMPARE(GlobalsModule::gStats[1]->row, StatsClass::Row::AllSections);
    }

    void briefGatheringAndTheToggle()
    {
        GlobalsModule::gInfoWindowToggle = false;
        auto doc = makeDocument({{"Only", "Some words here."}});
        doc->statusLine().UtilitiesInfo();
        QVERIFY(StatsDialog::isOpen());
        QCOMPARE(column(0), QStringList({"Selection", "All Sections", "Only"}));
        QCOMPARE(column(1), QStringList({"-", "16", "16"}));
        // The same command closes the window when it is open. The deletion is deferred, so
        // isOpen() is asked only after the pending events are delivered.
        doc->statusLine().UtilitiesInfo();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!StatsDialog::isOpen());
        QVERIFY(!GlobalsModule::gStatsWindowOpen);
    }

    // The section's characters in the window are those of its text as it
    // stands, untrimmed, whether or not the status line counts the pane too,
    // and they follow an edit.
    void briefCharactersAreThePanesAsItStands()
    {
        // Twelve characters as they stand, two blanks in front and a line end behind; trimmed, 9
        // remain. The status line shows the 9 and the table the 12.
        auto doc = makeDocument({{"Only", "  two words\r"}});
        doc->statusLine().showSectionCounts();
        QCOMPARE(shown(doc->infoDisplay), QString("     Chars: 9  Words: 2"));
        doc->statusLine().gatherStats(false);
        QCOMPARE(column(1).value(2), QString("12"));
        GlobalsModule::gInfoDisplay = false;
        doc->wpText->setSelStart(0);
        // The emoji is two UTF-16 units but one character, so the count goes from 12 to 13 and not
        // to 14.
        doc->wpText->setSelText(QString::fromUtf8("\U0001F600"));
        doc->statusLine().gatherStats(false);
        QCOMPARE(column(1), QStringList({"-", "13", "13"}));
    }

    void withoutADocumentTheTableStaysEmpty()
    {
        GlobalsModule::gCurrentDoc = nullptr;
        StatsDialog* window = StatsDialog::instance();
        window->updateAllButton->click();
        // Updating without a document leaves one record but fills no row: the records and the
        // visible list are separate things.
        QCOMPARE(GlobalsModule::gStats.size(), 1);
        QCOMPARE(window->statList->topLevelItemCount(), 0);
        window->sortColumns(1); // a heading click shows the one record
        QCOMPARE(window->statList->topLevelItemCount(), 1);
        QVERIFY(!boldRows().first());
    }

    void closingTheDocumentWhileTheWindowIsOpenIsSafe()
    {
        auto doc = makeDocument({{"A", "a"}});
        doc->statusLine().gatherStats(false);
        // Destroys the document while the dialog stays open. The global pointer must read null
        // afterwards, and an update then leaves an empty table.
        doc.reset();
        QVERIFY(!GlobalsModule::gCurrentDoc);
        StatsDialog::instance()->updateButton->click();
        QCOMPARE(StatsDialog::instance()->statList->topLevelItemCount(), 0);
    }

    void keepsItsPlaceAcrossOpenings()
    {
        GlobalsModule::gCurrentDoc = nullptr;
        StatsDialog* window = StatsDialog::instance();
        window->setGeometry(120, 140, 420, 150);
        // Closing writes the place as x, y, width and height, and the next opening reads it back.
        closeStatistics();
        QCOMPARE(GlobalsModule::gStatsWindowPos, QString("120,140,420,150"));
        window = StatsDialog::instance();
        QCOMPARE(window->geometry(), QRect(120, 140, 420, 150));
        GlobalsModule::gStatsWindowPos = "junk";
        closeStatistics();
        // Set only after closing, because closing writes the current geometry over whatever the
        // string holds.
        GlobalsModule::gStatsWindowPos = "x,y";
        window = StatsDialog::instance(); // unreadable fields: the minimum size
        QCOMPARE(window->size(), window->minimumSize());
    }

    // A first opening shows every heading and every count in full, and so
    // does the narrowest window the user can make.
    void opensWithEveryHeadingAndCountInFull()
    {
        // Six characters 123456 times make 740736, the last blank included, which gives the count
        // column a wide cell with a thousands separator.
        auto doc = makeDocument({{"Chapter One", QString("word. ").repeated(123456)}});
        doc->statusLine().gatherStats(true);
        StatsDialog* window = StatsDialog::instance();
        // Widths are measured once the window is on screen, when its header has been laid out.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const auto inFull = [window] { return showsEveryColumnInFull(window); };
        QCOMPARE(column(1).value(1), QString("740,736"));
        QVERIFY(inFull());
        // Qt raises a width of 1 to the window's minimum, so this gives the narrowest size a user
        // can reach.
        window->resize(1, window->height());
        QVERIFY(inFull());
    }

    // Updating for every section fills more rows than the window shows: the
    // scroll bar that comes takes its room from the columns, not from the last.
    void theScrollBarOfALongListHidesNoColumn()
    {
        QList<std::pair<QString, QString>> sections;
        for (int n = 1; n <= 20; ++n)
            sections.append({QString("Chapter %1").arg(n), QString("word. ").repeated(100 * n)});
        auto doc = makeDocument(sections);
        doc->statusLine().gatherStats(false);
        StatsDialog* window = StatsDialog::instance();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!window->statList->verticalScrollBar()->isVisible());
        doc->statusLine().gatherStats(true);
        // The bar appears only when the layout events have run, so the check is repeated until it
        // holds or times out.
        QTRY_VERIFY(window->statList->verticalScrollBar()->isVisible());
        QVERIFY(showsEveryColumnInFull(window));
    }

    void runningCountsFollowThePause()
    {
        // A hand-driven clock: the timer code reads now through the hook, so a pause passes
        // without waiting.
        qint64 now = 1000;
        Seams::Hooks hooks;
        hooks.ticks = [&] { return now; };
        Seams::ScopedHooks scope(hooks);
        auto doc = makeDocument({{"A", "hello world"}});
        // The flag allows one redraw; updateStats clears it, so it has to be set again before each
        // direct call.
        doc->statusLine().OkayToDrawInfo = true;
        doc->statusLine().updateStats();
        // The word figure is a quick estimate that fits one word for six characters, rounded down:
        // 11 gives 1, and 17 gives 2 further on.
        QCOMPARE(shown(doc->infoDisplay), QString("     Chars: 11  Words: 1"));
        QVERIFY(!doc->statusLine().OkayToDrawInfo);

        doc->wpText->setSelStart(11);
        doc->wpText->setSelText(" again");
        // Marks the last keystroke at 1000. At 1100 the pause is 100 ticks and the old text stays;
        // at 1130 it is 130 and the counts are redrawn.
        doc->typingTime = int(now);
        now += 100; // typing goes on: no redraw
        doc->statsTimer_Action();
        QCOMPARE(shown(doc->infoDisplay), QString("     Chars: 11  Words: 1"));
        now += 30; // more than 120 ticks of quiet
        doc->statsTimer_Action();
        QCOMPARE(shown(doc->infoDisplay), QString("     Chars: 17  Words: 2"));
        doc->statusLine().drawInfo("Automatically saving the file...");
        doc->statsTimer_Action(); // unchanged since the last counts: the notice stays
        QCOMPARE(shown(doc->infoDisplay), QString("Automatically saving the file..."));

        // An inactive application blanks the line even for an explicit text. It is made active
        // again before gInfoDisplay is turned off, so each switch is tested alone.
        GlobalsModule::isActive = false;
        doc->statusLine().drawInfo("a help text");
        QCOMPARE(shown(doc->infoDisplay), QString());
        GlobalsModule::isActive = true;
        GlobalsModule::gInfoDisplay = false;
        doc->statusLine().OkayToDrawInfo = true;
        doc->statusLine().updateStats();
        QCOMPARE(shown(doc->infoDisplay), QString());
    }

    // The pane's characters are counted once for each text, the selection
    // where it stands: each count follows an edit, an undo, a new selection
    // and a section switch.
    void runningCountsFollowEditsUndoAndSelections()
    {
        auto doc = makeDocument({{"A", "hello world"}, {"B", "\u00e9t\u00e9 \U0001F600 x"}});
        const auto counts = [&] {
            doc->statusLine().OkayToDrawInfo = true;
            doc->statusLine().updateStats();
            return shown(doc->infoDisplay);
        };
        QCOMPARE(counts(), QString("     Chars: 11  Words: 1"));
        doc->wpText->setSelStart(6);
        doc->wpText->setSelLength(5);
        // A selection of five characters is too short for one estimated word, and a zero is shown
        // as empty brackets.
        QCOMPARE(counts(), QString("     Chars: 11 (5)  Words: 1 ()"));

        // The snapshot has to be taken before the edit. It keeps the selection too, which is why
        // the (5) is back after the undo.
        doc->saveUndo();
        // Replaces the 5 selected characters with 21, so 11 - 5 + 21 = 27.
        doc->wpText->setSelText("there, my dear friend");
        QCOMPARE(counts(), QString("     Chars: 27  Words: 4"));
        doc->wpText->setSelStart(0);
        doc->wpText->setSelLength(doc->wpText->Length());
        QCOMPARE(counts(), QString("     Chars: 27 (27)  Words: 4 (4)"));
        doc->doUndo();
        QCOMPARE(counts(), QString("     Chars: 11 (5)  Words: 1 ()"));

        doc->selectRow(1);
        // Positions are in UTF-16 units: the accented word and its blank fill 0 to 3 and the emoji
        // 4 and 5. Two units selected are thus one character, and 8 units in all are 7.
        doc->wpText->setSelStart(4);
        doc->wpText->setSelLength(2);
        QCOMPARE(counts(), QString("     Chars: 7 (1)  Words: 1 ()"));
    }

    void clockAndDateInsertion()
    {
        GlobalsModule::gDateClockOn = true;
        GlobalsModule::gSecondsClock = true;
        GlobalsModule::gDefaultDateFormats = "1,2,4,3";
        auto doc = makeDocument({{"A", "x"}});
        // Drawing the clocks also sets the timer: every second when seconds are shown, every
        // minute when not.
        doc->statusLine().drawClocks();
        QCOMPARE(doc->clockTimer->interval(), 1000);
        QVERIFY(!shown(doc->timeDisplay).isEmpty());
        QCOMPARE(shown(doc->dateDisplay), GlobalsModule::returnDateOrTime(2));
        GlobalsModule::gSecondsClock = false;
        doc->statusLine().drawClocks();
        QCOMPARE(doc->clockTimer->interval(), 60000);
        GlobalsModule::gDateClockOn = false;
        doc->statusLine().drawClocks();
        QCOMPARE(shown(doc->timeDisplay), QString());
        QCOMPARE(shown(doc->dateDisplay), QString());

        bool option = true;
        Seams::Hooks hooks;
        hooks.optionKey = [&] { return option; };
        Seams::ScopedHooks scope(hooks);
        doc->wpText->setSelStart(0);
        // The selected "x" is replaced by the date, and the undo text must hold the pane as it was
        // before that.
        doc->wpText->setSelLength(1);
        doc->statusLine().InsertDate(); // Option: the secondary, short date
        QCOMPARE(doc->wpText->Text(), GlobalsModule::returnDateOrTime(2));
        QCOMPARE(doc->paneUndo().undoText, QString("x"));

        // A marker that any snapshot would overwrite, so finding it intact proves that none was
        // taken.
        doc->paneUndo().undoText = "untouched";
        GlobalsModule::gDefaultDateFormats = "1,2,9"; // no such format: nothing, no snapshot
        option = false;
        doc->statusLine().InsertTime();
        QCOMPARE(doc->paneUndo().undoText, QString("untouched"));
        QCOMPARE(StatusLine::dateFormat(4), 0); // a missing field reads as 0
    }

    void glossaryItemsAsDateLayouts()
    {
        auto item = std::make_shared<glossaryObjectClass>();
        item->name = "mydate";
        // The escape ends at the h, which is no hex digit; a following letter from a to f would be
        // read as part of it. The character arrives in the pane as a carriage return.
        item->text = "Dated:\x07here";
        GlobalsModule::gGlossaryItems = {nullptr, item};
        // Two item names with a tab between them. Layout 5 uses the first, matched without regard
        // to case, and layout 8 the second, which has no item.
        GlobalsModule::gDateTimeGlossaryItem = "MyDate\tmytime";
        auto doc = makeDocument({{"A", ""}});
        doc->statusLine().insertDateOrTime(5);
        QCOMPARE(doc->wpText->Text(), QString("Dated:\rhere"));
        doc->paneUndo().undoText = "untouched";
        doc->statusLine().insertDateOrTime(8); // no item of that name: nothing
        QCOMPARE(doc->wpText->Text(), QString("Dated:\rhere"));
        QCOMPARE(doc->paneUndo().undoText, QString("untouched"));
        // init does not reset the glossary, so the item is removed here to keep it out of later
        // tests.
        GlobalsModule::gGlossaryItems = {nullptr};
    }
};

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(StatsWindowTest)
#include "StatsWindowTest.moc"
