/*
 * Drives real document windows through the section list, the editing pane and the section
 * commands, then compares the stored sections, the list rows and the pane. Sections are numbered
 * from 1 in theText while list rows count from 0, so row r shows theText[r + 1], and oldCategory
 * holds the number of the section shown, or 0 for none. The pane works on a copy of the section's
 * text: switching rows, running a command or saving writes it back, and many tests edit the pane
 * first to see that this happens. Dialogs are answered by hooks installed through
 * Seams::ScopedHooks, so no test waits for a user.
 */
#include "DocFixture.h"

#include "dialogs/ConfirmDialog.h"
#include "dialogs/MoveSectionsDialog.h"
#include "dialogs/NameSectionDialog.h"
#include "dialogs/RangeDialog.h"
#include "editing/Bookmarks.h"
#include "export/SectionText.h"
#include "framework/PaneLayout.h"
#include "framework/Seams.h"
#include "sections/SectionCommands.h"
#include "sections/SectionMenuCommands.h"
#include "window/PaneUndo.h"

#include <QLabel>
#include <QLineEdit>

#include <QtTest>

// The section swap and the section commands.
class SectionsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row. A test may therefore leave a
    // global changed, as namesAreAskedWhenNotAutomatic does with gAutoName, without making a later
    // test open a dialog.
    void init() { resetDocumentGlobals(); }

    void newWindowHasNoSections();
    void switchingKeepsTextSelectionAndScroll();
    void aSectionWithNoScrollShowsItsCaretLineOnTopAtOnce();
    void caseOnlyEditSurvivesReselection();
    void swapKeepsDoingUndo();
    void clearingTheSelectionStoresAndDisablesPane();
    void storedValuesAreClampedOnLoad();
    void previousSectionTogglesBetweenTwoRows();

    void addNamesAndPlacesSections();
    void returnValidNameKeepsCallersCase();
    void deleteSelectsRowAboveAndAsksFirst();
    void deleteConfirmationWording();
    void deleteRebuildsTheBookmarkNames();
    void duplicatePlacesCopyBelowSource();
    void mergeJoinsChosenSectionsByIdentity();
    void mergeAbortsOnUnknownName();
    void renameChecksTrimmedNameAndMarksChanged_data();
    void renameChecksTrimmedNameAndMarksChanged();
    void colourMarksChangedAndCustomColourIsAsked();
    void paneKeepsItsSectionAsOthersComeAndGo();

    void namesAreAskedWhenNotAutomatic();
    void renameDialogAcceptsOwnCaseOnly();
    void rearrangeDialogDoneWithoutChange();
    void mergeThroughTheRangeDialog();
    void rearrangeExchangesAsFewAsNeeded();
    void rearrangeWithRepeatedNameLosesNothing();
};

// The window is built directly instead of through makeDocument, so these are the constructor's own
// values: no section shown (oldCategory 0), a previous section that maps to row -1, and two header
// and footer slots that exist but are empty.
void SectionsTest::newWindowHasNoSections()
{
    docWindow doc;
    QCOMPARE(doc.ubound(), 0);
    QCOMPARE(doc.topicsList->ListCount(), 0);
    QCOMPARE(doc.oldCategory, 0);
    QCOMPARE(doc.rowOfSection(doc.previousSection), -1);
    QCOMPARE(doc.docHeadFoot.size(), 2);
    QVERIFY(!doc.docHeadFoot[0] && !doc.docHeadFoot[1]);
    QVERIFY(!doc.wpText->isEnabled());
    QVERIFY(!doc.textHasChanged());
}

void SectionsTest::switchingKeepsTextSelectionAndScroll()
{
    // The text has 300 lines so that it is much taller than the pane and can be scrolled. Each
    // line ends in a return character, the line end the pane also gives back, so the whole text
    // can be compared later.
    QString longText;
    for (int line = 0; line < 300; ++line)
        longText += QStringLiteral("line %1\r").arg(line);
    auto doc = makeDocument({{"A", longText}, {"B", "bee text"}});
    doc->resize(630, 439);
    doc->show();
    // The scroll range depends on the laid-out size of the pane, so the window has to be on screen
    // before a scroll position is set.
    QVERIFY(QTest::qWaitForWindowExposed(doc.get()));
    doc->wpText->setSelStart(40);
    doc->wpText->setSelLength(5);
    doc->wpText->setScrollPosition(120);
    // The later checks compare with the position the pane reports, not with the 120 asked for, so
    // they hold even if the pane settles on a nearby value. It must be above zero, or a pane that
    // simply reopened at the top would pass as well.
    const int scroll = doc->wpText->ScrollPosition();
    QVERIFY(scroll > 0);

    // Switching first stores the pane's text, selection and scroll in the section being left,
    // number 1, and then loads number 2. The checks below read both halves of that exchange.
    doc->selectRow(1);
    QCOMPARE(doc->wpText->Text(), QStringLiteral("bee text"));
    QCOMPARE(doc->oldCategory, 2);
    QCOMPARE(doc->theText[1]->selStart, 40);
    QCOMPARE(doc->theText[1]->scrollPosition, scroll);
    QVERIFY(!doc->textHasChanged()); // choosing a section is no edit
    // Section B gets a caret position of its own, so the way back shows that each section keeps
    // its own state and that A's 40 is not carried over.
    doc->wpText->setSelStart(2);

    doc->selectRow(0);
    QCOMPARE(doc->wpText->Text(), longText);
    QCOMPARE(doc->wpText->SelStart(), 40);
    QCOMPARE(doc->wpText->SelLength(), 5);
    QCOMPARE(doc->wpText->ScrollPosition(), scroll);
    QCOMPARE(doc->theText[2]->selStart, 2);
}

// The first switch to a long section shows the caret's line at the top of the
// pane before the paragraphs above it are laid out; it stays there while they
// are.
void SectionsTest::aSectionWithNoScrollShowsItsCaretLineOnTopAtOnce()
{
    // The paragraphs hold from one to nine repeats of the phrase (1 + i % 9), so their heights
    // differ. The right scroll position for paragraph 2000 can't be had by multiplying one fixed
    // height.
    QStringList paragraphs;
    for (int i = 0; i < 3000; ++i)
        paragraphs << QStringLiteral("Paragraph %1 ").arg(i) +
                          QStringLiteral("with a few more words ").repeated(1 + i % 9);
    auto doc = makeDocument({{"A", "short"}, {"B", paragraphs.join(u'\r')}});
    doc->resize(630, 439);
    doc->show();
    QVERIFY(QTest::qWaitForWindowExposed(doc.get()));
    // Adding 4 puts the caret inside the word "Paragraph", after "Para", so the line expected at
    // the top is the first line of that paragraph.
    const int caret = int(doc->theText[2]->text.indexOf(QStringLiteral("Paragraph 2000 "))) + 4;
    doc->theText[2]->selStart = caret;
    // A stored scroll position of 0 with a caret far down is the case under test: the pane has to
    // derive its position from the caret instead of showing the start of the text.
    doc->theText[2]->scrollPosition = 0;

    doc->selectRow(1);
    QCOMPARE(doc->wpText->SelStart(), caret);
    const auto* layout = qobject_cast<PaneLayout*>(doc->wpText->document()->documentLayout());
    // This gives the test its meaning. If the layout had already got this far, finding the caret's
    // line on top would say nothing about showing it early.
    QVERIFY(!layout->isLaidOutTo(1000));
    // cursorRect is measured from the top of the visible area. A top between 0 and one line height
    // therefore means that the caret's line is the first one shown, at most slightly shifted.
    const int top = doc->wpText->cursorRect().top();
    QVERIFY2(top >= 0 && top < doc->wpText->cursorRect().height(),
             qPrintable(QString::number(top)));
    // The macro keeps the event loop running while it waits, so the remaining layout can proceed.
    // Afterwards the caret's line must be at the same pixel, although the real heights of the
    // paragraphs above it are now known.
    QTRY_VERIFY_WITH_TIMEOUT(layout->isLaidOut(), 20000);
    QCOMPARE(doc->wpText->cursorRect().top(), top);
}

// Deciding whether the pane differs from the stored text has to respect case. A comparison that
// ignored it would take "HELLO" for "hello" and drop the edit.
void SectionsTest::caseOnlyEditSurvivesReselection()
{
    auto doc = makeDocument({{"A", "hello"}, {"B", "other"}});
    doc->wpText->setText(QStringLiteral("HELLO"));
    // Selecting the row that is already shown also stores the pane, so the edit reaches the
    // section without a visit to another row.
    doc->selectRow(0);
    QCOMPARE(doc->theText[1]->text, QStringLiteral("HELLO"));
    doc->wpText->setText(QStringLiteral("Hello"));
    doc->selectRow(1);
    doc->selectRow(0);
    QCOMPARE(doc->wpText->Text(), QStringLiteral("Hello"));
}

// Loading another section replaces the pane's whole text, which could disturb the undo state. Both
// values of the flag are tried, because a swap that forced it to true or to false would pass one
// half of the test.
void SectionsTest::swapKeepsDoingUndo()
{
    auto doc = makeDocument({{"A", "a"}, {"B", "b"}});
    doc->paneUndo().doingUndo = true;
    doc->selectRow(1);
    QVERIFY(doc->paneUndo().doingUndo);
    doc->paneUndo().doingUndo = false;
    doc->selectRow(0);
    QVERIFY(!doc->paneUndo().doingUndo);
}

void SectionsTest::clearingTheSelectionStoresAndDisablesPane()
{
    auto doc = makeDocument({{"A", "a"}, {"B", "b"}});
    doc->wpText->setText(QStringLiteral("edited"));
    // Row -1 means no selection. The edit is still stored first; after that the pane is emptied
    // and disabled, and oldCategory becomes 0.
    doc->selectRow(-1);
    QCOMPARE(doc->theText[1]->text, QStringLiteral("edited"));
    QVERIFY(!doc->wpText->isEnabled());
    QVERIFY(doc->wpText->Text().isEmpty());
    QCOMPARE(doc->oldCategory, 0);
    // Text put in the pane while no section is shown belongs to nothing. With oldCategory at 0 the
    // next switch has no section to store it in, so A keeps "edited" and B loads its own text.
    doc->wpText->setText(QStringLiteral("stray"));
    doc->selectRow(1);
    QCOMPARE(doc->theText[1]->text, QStringLiteral("edited"));
    QCOMPARE(doc->wpText->Text(), QStringLiteral("b"));
}

// Stored positions may not fit the text they belong to. Here "short" has 5 characters, so a start
// of 999 becomes 5, and since nothing follows position 5 the length of 50 becomes 0.
void SectionsTest::storedValuesAreClampedOnLoad()
{
    auto doc = makeDocument({{"A", "a"}, {"B", "short"}});
    doc->theText[2]->selStart = 999;
    doc->theText[2]->selLength = 50;
    doc->theText[2]->scrollPosition = -7;
    doc->selectRow(1);
    QCOMPARE(doc->wpText->SelStart(), 5);
    QCOMPARE(doc->wpText->SelLength(), 0);
    doc->selectRow(55); // no such row: nothing selected
    QCOMPARE(doc->topicsList->ListIndex(), -1);
    QCOMPARE(doc->oldCategory, 0);
}

// The previous section is the one shown just before the current one. Starting on row 0, going to
// row 2 makes it row 0, and going on to row 1 makes it row 2, so jumping to it repeatedly swaps
// between two rows.
void SectionsTest::previousSectionTogglesBetweenTwoRows()
{
    auto doc = makeDocument({{"A", "a"}, {"B", "b"}, {"C", "c"}});
    doc->selectRow(2);
    QCOMPARE(doc->rowOfSection(doc->previousSection), 0);
    doc->selectRow(1);
    QCOMPARE(doc->rowOfSection(doc->previousSection), 2);
}

void SectionsTest::addNamesAndPlacesSections()
{
    docWindow empty;
    // addTopic returns the number of the new section, counted from 1, and 0 when it adds nothing,
    // as for the empty name below. The new section is also selected and the document is marked as
    // changed.
    QCOMPARE(SectionCommands::addTopic(empty.sectionPane(), QStringLiteral("First")), 1);
    QCOMPARE(empty.topicsList->ListIndex(), 0);
    QVERIFY(empty.textHasChanged());
    QCOMPARE(SectionCommands::addTopic(empty.sectionPane(), QString()), 0);

    auto doc = makeDocument({{"A", "a"}, {"B", "b"}, {"C", "c"}});
    // A new section goes directly below the selected row and becomes the selection. With A
    // selected, "Untitled" lands on row 1, while the text of A is stored and stays in A.
    doc->sectionCommands().menuAddSection();
    QCOMPARE(sectionNames(*doc), QStringList({"A", "Untitled", "B", "C"}));
    QCOMPARE(rowNames(*doc), sectionNames(*doc));
    QCOMPARE(doc->topicsList->ListIndex(), 1);
    QCOMPARE(doc->theText[1]->text, QStringLiteral("a"));
    // Row 3 is C, the last one. The first addition finds "Untitled" taken and uses "Untitled 1";
    // since that one is then selected, the second addition goes below it as "Untitled 2".
    doc->selectRow(3);
    doc->sectionCommands().menuAddSection();
    doc->sectionCommands().menuAddSection();
    QCOMPARE(sectionNames(*doc),
             QStringList({"A", "Untitled", "B", "C", "Untitled 1", "Untitled 2"}));
    QVERIFY(doc->wpText->Text().isEmpty());

    // A number is added only when the plain name is taken. "Untitled 1" alone does not occupy
    // "Untitled", so the name comes back as it was given.
    auto gap = makeDocument({{"Untitled 1", ""}});
    QCOMPARE(SectionCommands::returnValidName(gap->doc(), QStringLiteral("Untitled")),
             QStringLiteral("Untitled"));
}

// Names are compared without regard to case, but the result keeps the spelling that was passed in.
// "untitled" meets "Untitled", then "untitled 1" is taken too, so "untitled 2" is the first free
// name.
void SectionsTest::returnValidNameKeepsCallersCase()
{
    auto doc = makeDocument({{"Untitled", ""}, {"untitled 1", ""}});
    QCOMPARE(SectionCommands::returnValidName(doc->doc(), QStringLiteral("untitled")),
             QStringLiteral("untitled 2"));
    QCOMPARE(SectionText::returnSectionNumber(doc->doc(), QStringLiteral("UNTITLED 1")), 2);
    // A name that isn't found gives 1, the same as a hit on the first section. A caller that has
    // to know whether the name exists can't tell from this result.
    QCOMPARE(SectionText::returnSectionNumber(doc->doc(), QStringLiteral("missing")), 1);
}

void SectionsTest::deleteSelectsRowAboveAndAsksFirst()
{
    int asked = 0;
    int answer = 0; // Cancel
    Seams::Hooks hooks;
    // The hook takes the place of the modal loop. It presses the button chosen by answer through
    // the dialog's own action and counts the question, so the test can tell a refused deletion
    // from one that was never asked about.
    hooks.runModal = [&](QDialog* dialog) {
        ++asked;
        auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
        answer ? confirm->okButton_Action() : confirm->cancelButton_Action();
        return answer;
    };
    // Declared after asked and answer, so it goes out of scope before the variables that the hook
    // refers to.
    Seams::ScopedHooks scoped(hooks);

    // The last argument selects row 1, "B". It has text, so deleting it needs a confirmation,
    // while the empty "C" is there for the deletion without a question.
    auto doc = makeDocument({{"A", "a"}, {"B", "b"}, {"C", ""}}, 1);
    doc->sectionCommands().menuDeleteSection(false);
    QCOMPARE(asked, 1);
    QCOMPARE(doc->ubound(), 3);
    answer = 1; // OK
    // After the confirmed deletion the selection moves to the row above, from 1 to 0, and the pane
    // shows that section's text.
    doc->sectionCommands().menuDeleteSection(false);
    QCOMPARE(sectionNames(*doc), QStringList({"A", "C"}));
    QCOMPARE(doc->topicsList->ListIndex(), 0);
    QCOMPARE(doc->wpText->Text(), QStringLiteral("a"));
    QVERIFY(doc->textHasChanged());

    doc->selectRow(1); // "C" has no text: no question
    doc->sectionCommands().menuDeleteSection(false);
    QCOMPARE(asked, 2);
    // Passing true skips the question although "A" has text. The command also deletes the only
    // section of a document; keeping the user from that is left to the state of the button and the
    // menu item.
    doc->sectionCommands().menuDeleteSection(true); // the first row: nothing selected after
    QCOMPARE(doc->ubound(), 0);
    QCOMPARE(doc->topicsList->ListIndex(), -1);
    QVERIFY(!doc->wpText->isEnabled());
    QCOMPARE(asked, 2);
}

void SectionsTest::deleteRebuildsTheBookmarkNames()
{
    // The second tag is in capitals to show that tags are found whatever their case. The selected
    // row is 1, so "B" is the section deleted below.
    auto doc = makeDocument({{"A", "a <bookmark Kept>"}, {"B", "b <BOOKMARK Gone>"}}, 1);
    Bookmarks::buildNamedBookmarks(doc->sectionPane());
    // Entry 0 is an empty filler and the names start at 1, in the order of the sections. Code that
    // walks this list has to start at 1 as well.
    QCOMPARE(doc->namedBookmarks, QStringList({QString(), "Kept", "Gone"}));
    // No second call to buildNamedBookmarks follows: delTopic itself has to bring the list up to
    // date, or the name of a deleted bookmark would still be offered.
    SectionCommands::delTopic(doc->sectionPane());
    QCOMPARE(doc->namedBookmarks, QStringList({QString(), "Kept"}));
}

void SectionsTest::deleteConfirmationWording()
{
    QString question;
    Seams::Hooks hooks;
    hooks.runModal = [&](QDialog* dialog) {
        auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
        // The text is read from the label while the dialog exists, then the deletion is cancelled.
        // Only the wording matters here.
        question = confirm->question->text();
        confirm->cancelButton_Action();
        return 0;
    };
    Seams::ScopedHooks scoped(hooks);
    auto doc = makeDocument({{"Notes", "text"}, {"B", "b"}});
    doc->sectionCommands().menuDeleteSection(false);
    // Splitting at the line ends makes the layout part of the check: the name in quotes stands on
    // a line of its own, an empty line follows, and the first line ends in a space.
    QCOMPARE(question.split(QChar('\n')),
             QStringList({"This will remove all text associated with ", "\"Notes\"", "",
                          "Are you sure you want to delete it?"}));
}

void SectionsTest::duplicatePlacesCopyBelowSource()
{
    auto doc = makeDocument({{"Chapter", "first"}, {"End", "e"}});
    doc->theText[1]->bgColor = QColor(24, 117, 52);
    // The edit is only in the pane when the command runs. The copy must hold "first, edited", so
    // the command has to store the pane before it copies the section.
    doc->wpText->setText(QStringLiteral("first, edited"));
    doc->wpText->setSelStart(3);
    doc->sectionCommands().menuDuplicateSection();
    QCOMPARE(sectionNames(*doc), QStringList({"Chapter", "Chapter copy", "End"}));
    QCOMPARE(rowNames(*doc), sectionNames(*doc));
    // The selection stays on the source, unlike after adding a section, where the new one is
    // selected.
    QCOMPARE(doc->topicsList->ListIndex(), 0);
    QCOMPARE(doc->theText[2]->text, QStringLiteral("first, edited"));
    QCOMPARE(doc->theText[2]->selStart, 3);
    QCOMPARE(doc->theText[2]->bgColor, QColor(24, 117, 52));
    QVERIFY(doc->theText[2]->info);
    // The two entries must be separate records. If the copy shared its record with the source,
    // editing one of them would change both.
    QVERIFY(doc->theText[2] != doc->theText[1]);
    QCOMPARE(doc->wpText->Text(), QStringLiteral("first, edited"));
    // "Chapter copy" is now taken, so the second copy is called "Chapter copy 1". It is also
    // placed right below the source, at number 2, and pushes the first copy down to 3.
    doc->sectionCommands().menuDuplicateSection();
    QCOMPARE(doc->theText[2]->name, QStringLiteral("Chapter copy 1"));
}

void SectionsTest::mergeJoinsChosenSectionsByIdentity()
{
    auto doc = makeDocument(
        {{"S1", "one"}, {"S2", "two"}, {"S3", "three"}, {"S4", "four"}, {"S5", ""}}, 1);
    doc->wpText->setText(QStringLiteral("two edited"));
    // The names are separated by tabs and the first one receives the others. The live text "two
    // edited" is stored, then S4 is added after a return; S5 is empty and adds nothing, not even a
    // line end. Sections 4 and 5 go, and S3 stays at number 3. Once S4 is removed S5 moves from 5
    // to 4, so numbers taken beforehand would no longer fit; the sections have to be tracked as
    // records.
    SectionCommands::mergeSectionRange(doc->sectionPane(), QStringLiteral("S2\tS4\tS5"));
    QCOMPARE(sectionNames(*doc), QStringList({"S1", "S2", "S3"}));
    QCOMPARE(rowNames(*doc), sectionNames(*doc));
    QCOMPARE(doc->theText[2]->text, QStringLiteral("two edited\rfour"));
    QCOMPARE(doc->theText[3]->text, QStringLiteral("three"));
    QCOMPARE(doc->topicsList->ListIndex(), 1);
    QCOMPARE(doc->wpText->Text(), QStringLiteral("two edited\rfour"));

    auto emptyFirst = makeDocument({{"A", ""}, {"B", "b"}});
    // An empty first section is treated differently from an empty later one: the line end is still
    // put before the text added to it, which gives a return followed by "b".
    SectionCommands::mergeSectionRange(emptyFirst->sectionPane(), QStringLiteral("A\tB"));
    QCOMPARE(emptyFirst->theText[1]->text, QStringLiteral("\rb"));
    QCOMPARE(emptyFirst->ubound(), 1);
}

void SectionsTest::mergeAbortsOnUnknownName()
{
    auto doc = makeDocument({{"A", "a"}, {"B", "b"}, {"C", "c"}});
    // One unknown name cancels the whole merge. Looking up "Gone" with returnSectionNumber would
    // give 1, the section A, so the text of A is checked as well as the list of names.
    SectionCommands::mergeSectionRange(doc->sectionPane(), QStringLiteral("B\tGone\tC"));
    QCOMPARE(sectionNames(*doc), QStringList({"A", "B", "C"}));
    QCOMPARE(doc->theText[1]->text, QStringLiteral("a"));
    // A single name leaves nothing to join, so the call must change nothing and in particular must
    // not remove the section.
    SectionCommands::mergeSectionRange(doc->sectionPane(), QStringLiteral("B"));
    QCOMPARE(doc->ubound(), 3);
}

void SectionsTest::renameChecksTrimmedNameAndMarksChanged_data()
{
    // Each row gives the name typed and the name the section has afterwards. It starts as
    // "Chapter", so that result stands for a refused rename.
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("result");
    QTest::newRow("new name") << "Intro"
                              << "Intro";
    QTest::newRow("trimmed") << "  Intro  "
                             << "Intro";
    // A different spelling of the section's own name is allowed: the clash is with itself, and the
    // new case is kept.
    QTest::newRow("case of its own") << "CHAPTER"
                                     << "CHAPTER";
    // "end" meets the other section, "End", because names are compared without regard to case.
    QTest::newRow("another's name") << "end"
                                    << "Chapter";
    // Tabs separate the names in the lists handed to the merge and rearrange commands, so a name
    // holding one could not be found there again.
    QTest::newRow("tab") << "a\tb"
                         << "Chapter";
    QTest::newRow("return") << "a\rb"
                            << "Chapter";
    QTest::newRow("line feed") << "a\nb"
                               << "Chapter";
    // Trimming happens before the check, so three spaces count as an empty name and are refused.
    QTest::newRow("blank") << "   "
                           << "Chapter";
}

void SectionsTest::renameChecksTrimmedNameAndMarksChanged()
{
    QFETCH(QString, newName);
    QFETCH(QString, result);
    auto doc = makeDocument({{"Chapter", "c"}, {"End", "e"}});
    SectionCommands::doRenameSection2(doc->doc(), 1, newName);
    QCOMPARE(doc->theText[1]->name, result);
    QCOMPARE(doc->topicsList->List(0), result);
    // A refused rename must leave the document unmarked. The comparison respects case, so changing
    // "Chapter" to "CHAPTER" counts as a change.
    QCOMPARE(doc->textHasChanged(), result != QLatin1String("Chapter"));
    // The document has sections 1 and 2, so 0 and 9 lie outside on either side. The calls have to
    // return without reaching into the list.
    SectionCommands::doRenameSection2(doc->doc(), 0, QStringLiteral("x"));
    SectionCommands::doRenameSection2(doc->doc(), 9, QStringLiteral("x"));
}

void SectionsTest::colourMarksChangedAndCustomColourIsAsked()
{
    auto doc = makeDocument({{"A", "a"}});
    doc->doc().setSectionColor(1, QColor(237, 24, 30));
    QCOMPARE(doc->theText[1]->bgColor, QColor(237, 24, 30));
    QVERIFY(doc->textHasChanged());

    QString prompt;
    Seams::Hooks hooks;
    // Returning false stands for a cancelled colour dialog. chooseColor then returns the pane's
    // text colour, 10, 20, 30, and the prompt that was noted shows that the dialog was really
    // asked for.
    hooks.color = [&](QColor&, const QString& asked) {
        prompt = asked;
        return false; // cancelled
    };
    Seams::ScopedHooks scoped(hooks);
    doc->wpText->setTextColor(QColor(10, 20, 30));
    QCOMPARE(SectionCommands::chooseColor(doc->sectionPane(), QStringLiteral("Custom Color")),
             QColor(10, 20, 30));
    QCOMPARE(prompt, QStringLiteral("Please select a color."));
}

namespace {

// Answers the section-name dialog: the proposal it showed is kept, the answer
// typed (empty = Cancel).
struct NameAnswer
{
    // These two keep what the last dialog showed, for the test to check afterwards. The next
    // dialog overwrites them.
    QString proposal;
    QString title;
    QString typed;
    // The hook refers to this object, so the object has to outlive the hooks. It reads typed each
    // time a dialog opens, which lets a test change the answer between two commands without
    // installing new hooks.
    Seams::Hooks hooks()
    {
        Seams::Hooks h;
        h.runModal = [this](QDialog* dialog) {
            auto* names = qobject_cast<NameSectionDialog*>(dialog);
            // The proposal has to be read before the typed answer replaces it in the same field.
            proposal = names->NameEdit->text();
            title = names->windowTitle();
            if (typed.isEmpty()) {
                names->ButtonCancel_Action();
                return 0;
            }
            // The result starts as rejected, so that it reads as accepted only if the OK action
            // really accepts the name. When the name is refused the dialog would stay open for a
            // user; here the command gets the rejected result.
            names->setResult(QDialog::Rejected);
            names->NameEdit->setText(typed);
            names->ButtonOK_Action(); // refused while the name is in use
            return names->result();
        };
        return h;
    }
};

} // namespace

void SectionsTest::namesAreAskedWhenNotAutomatic()
{
    // With automatic naming off, adding and duplicating open the name dialog, and the name comes
    // from there.
    GlobalsModule::gAutoName = false;
    NameAnswer answer;
    Seams::ScopedHooks scoped(answer.hooks());
    auto doc = makeDocument({{"Chapter", "c"}});
    doc->sectionCommands().menuAddSection();
    // The proposal for a new section is built from "Untitled", not from the selected "Chapter".
    // The duplicate further down is proposed as "Chapter copy".
    QCOMPARE(answer.proposal, QStringLiteral("Untitled copy"));
    QCOMPARE(doc->ubound(), 1);                   // cancelled
    answer.typed = QStringLiteral("  Chapter  "); // trimmed, it is in use
    doc->sectionCommands().menuAddSection();
    QCOMPARE(doc->ubound(), 1);
    // This answer stays in place for the duplication below. By then "Scene" exists, so the same
    // answer that was accepted here is refused there.
    answer.typed = QStringLiteral("Scene");
    doc->sectionCommands().menuAddSection();
    QCOMPARE(sectionNames(*doc), QStringList({"Chapter", "Scene"}));
    doc->selectRow(0);
    doc->sectionCommands().menuDuplicateSection();
    QCOMPARE(answer.proposal, QStringLiteral("Chapter copy"));
    QCOMPARE(sectionNames(*doc), QStringList({"Chapter", "Scene"})); // "Scene" is in use
}

// The dialog follows the same rule as doRenameSection2: "CHAPTER" clashes only with the section
// being renamed and is taken, while "end" clashes with the other section and leaves the name as it
// was.
void SectionsTest::renameDialogAcceptsOwnCaseOnly()
{
    NameAnswer answer;
    Seams::ScopedHooks scoped(answer.hooks());
    auto doc = makeDocument({{"Chapter", "c"}, {"End", "e"}});
    answer.typed = QStringLiteral("CHAPTER");
    doc->sectionCommands().doRenameSection();
    QCOMPARE(answer.proposal, QStringLiteral("Chapter"));
    QCOMPARE(doc->theText[1]->name, QStringLiteral("CHAPTER"));
    answer.typed = QStringLiteral("end");
    doc->sectionCommands().doRenameSection();
    QCOMPARE(doc->theText[1]->name, QStringLiteral("CHAPTER"));
    QCOMPARE(answer.title, QStringLiteral("Rename Section"));
}

void SectionsTest::rearrangeDialogDoneWithoutChange()
{
    Seams::Hooks hooks;
    hooks.runModal = [](QDialog* dialog) {
        // OK is pressed without moving a row, so the command receives the order it already has. It
        // must still keep row 1 selected and must not lose the edit that was only in the pane.
        qobject_cast<MoveSectionsDialog*>(dialog)->OKButton_Action();
        return 1;
    };
    Seams::ScopedHooks scoped(hooks);
    auto doc = makeDocument({{"A", "a"}, {"B", "b"}, {"C", "c"}}, 1);
    doc->wpText->setText(QStringLiteral("b edited"));
    doc->sectionCommands().menuRearrangeSections();
    QCOMPARE(sectionNames(*doc), QStringList({"A", "B", "C"}));
    QCOMPARE(doc->topicsList->ListIndex(), 1);
    QCOMPARE(doc->wpText->Text(), QStringLiteral("b edited"));
}

void SectionsTest::mergeThroughTheRangeDialog()
{
    bool cancel = true;
    Seams::Hooks hooks;
    hooks.runModal = [&](QDialog* dialog) {
        auto* range = qobject_cast<RangeDialog*>(dialog);
        if (cancel) {
            range->cancelButton_Action();
            return 0;
        }
        // All sections are ticked, whatever range was remembered before, and the accepted choice
        // becomes the new remembered range.
        range->checkAll();
        range->OKButton_Action();
        return 1;
    };
    Seams::ScopedHooks scoped(hooks);
    auto doc = makeDocument({{"A", "a"}, {"B", "b"}});
    // The remembered range is set to a value of its own, so the first round can show that a
    // cancelled dialog leaves it as it was, along with both sections.
    doc->theSectionRange = QStringLiteral("B");
    doc->sectionCommands().menuMergeSections();
    QCOMPARE(doc->ubound(), 2);
    QCOMPARE(doc->theSectionRange, QStringLiteral("B"));
    cancel = false;
    doc->sectionCommands().menuMergeSections();
    QCOMPARE(sectionNames(*doc), QStringList({"A"}));
    QCOMPARE(doc->theText[1]->text, QStringLiteral("a\rb"));
    // The range keeps the names as they were chosen, including "B", which no longer exists once it
    // has been merged into "A".
    QCOMPARE(doc->theSectionRange, QStringLiteral("A\tB"));
}

void SectionsTest::rearrangeExchangesAsFewAsNeeded()
{
    auto doc = makeDocument({{"A", "a"}, {"B", "b"}, {"C", "c"}});
    // Keeps the record of B itself, so that it can be told later whether the entry in the middle
    // is still the same object and not an equal copy.
    auto b = doc->theText[2];
    doc->theText[3]->bgColor = QColor(255, 204, 24);
    doc->theText[3]->selStart = 1;
    // The first list gives the new order and may end in a tab; the second argument names the
    // section to select afterwards. Exchanging 1 and 3 is enough here, so B is left alone, and A
    // is selected on its new row 2.
    SectionCommands::menuRearrangeSections2(doc->sectionPane(), QStringLiteral("C\tB\tA\t"),
                                            QStringLiteral("A"));
    QCOMPARE(sectionNames(*doc), QStringList({"C", "B", "A"}));
    QCOMPARE(rowNames(*doc), sectionNames(*doc));
    QVERIFY(doc->theText[2] == b); // B was not copied
    // Colour and caret position were set on C when it was number 3. Finding them at number 1 shows
    // that the whole section moved and not just its name and text.
    QCOMPARE(doc->theText[1]->bgColor, QColor(255, 204, 24));
    QCOMPARE(doc->theText[1]->selStart, 1);
    QCOMPARE(doc->topicsList->ListIndex(), 2);
    QCOMPARE(doc->wpText->Text(), QStringLiteral("a"));
    QVERIFY(doc->textHasChanged());

    auto four = makeDocument({{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}});
    // Here no section keeps its place, which takes at least three exchanges. The names are given
    // in lower case and still match, and "nobody" matches no section, so nothing is selected.
    SectionCommands::menuRearrangeSections2(four->sectionPane(), QStringLiteral("d\ta\tb\tc"),
                                            QStringLiteral("nobody"));
    QCOMPARE(sectionNames(*four), QStringList({"D", "A", "B", "C"}));
    QCOMPARE(four->topicsList->ListIndex(), -1);

    auto same = makeDocument({{"A", "a"}, {"B", "b"}});
    // The order is already right, but the selection is still applied: B, on row 1, is selected.
    SectionCommands::menuRearrangeSections2(same->sectionPane(), QStringLiteral("A\tB\t"),
                                            QStringLiteral("B"));
    QCOMPARE(sectionNames(*same), QStringList({"A", "B"}));
    QCOMPARE(same->topicsList->ListIndex(), 1);
}

void SectionsTest::rearrangeWithRepeatedNameLosesNothing()
{
    auto doc = makeDocument({{"A", "a"}, {"B", "b"}, {"C", "c"}});
    // The list names B twice and leaves out C. Following it literally would put B in two places
    // and drop C.
    SectionCommands::menuRearrangeSections2(doc->sectionPane(), QStringLiteral("B\tB\tA"),
                                            QStringLiteral("A"));
    QStringList names = sectionNames(*doc);
    // The names are sorted before the comparison because the resulting order is left open. What
    // counts is that each section is still there once.
    names.sort();
    QCOMPARE(names, QStringList({"A", "B", "C"}));
}

// Here sections are inserted, removed and moved through the document itself, not through the
// section commands. The window has to follow by the record it shows, since the number of that
// record changes under it.
void SectionsTest::paneKeepsItsSectionAsOthersComeAndGo()
{
    auto doc = makeDocument({{"A", "a"}, {"B", "b"}, {"C", "c"}}, 1);
    doc->wpText->setText(QStringLiteral("b, live"));
    auto inserted = std::make_shared<TextClass>();
    inserted->name = QStringLiteral("X");
    // X goes in at the front, so the shown section B moves from number 2 to 3. Removing A at
    // number 2 afterwards brings it back to 2.
    doc->doc().insertSection(1, inserted);
    QCOMPARE(rowNames(*doc), QStringList({"X", "A", "B", "C"}));
    QVERIFY(doc->isWindowModified());
    doc->doc().removeSection(2);
    QCOMPARE(rowNames(*doc), QStringList({"X", "B", "C"}));
    // A save writes the pane's edits into the section it shows.
    emit doc->doc().aboutToSave();
    // The pane's text has to land in B at its present number. A window that had kept the number 3
    // from before the removal would write it into C.
    QCOMPARE(doc->theText[2]->text, QStringLiteral("b, live"));
    doc->wpText->setText(QStringLiteral("b, later"));
    doc->selectRow(0);
    // X never got a text, so it must still be empty. Pane text written to the wrong number would
    // show up here.
    QCOMPARE(doc->theText[1]->text, QString());
    QCOMPARE(doc->theText[2]->text, QStringLiteral("b, later"));

    // Once its section is gone the pane's working copy goes nowhere.
    doc->selectRow(2);
    doc->wpText->setText(QStringLiteral("c, live"));
    // The section being shown is removed while the pane still holds "c, live". On the next switch
    // that text has to be dropped; storing it by number could put it into a section that has
    // nothing to do with it.
    doc->doc().removeSection(3);
    doc->selectRow(1);
    QCOMPARE(sectionNames(*doc), QStringList({"X", "B"}));
    QCOMPARE(doc->theText[2]->text, QStringLiteral("b, later"));
    QCOMPARE(doc->wpText->Text(), QStringLiteral("b, later"));

    // A move finds the shown record where it went.
    doc->wpText->setText(QStringLiteral("b, moved"));
    // B goes from number 2 to 1 and X takes its place. Row 1 now means X, so selecting it stores
    // "b, moved" in the first section and leaves X empty.
    doc->doc().moveSection(2, 1);
    QCOMPARE(rowNames(*doc), QStringList({"B", "X"}));
    doc->selectRow(1);
    QCOMPARE(doc->theText[1]->text, QStringLiteral("b, moved"));
    QCOMPARE(doc->theText[2]->text, QString());
}

// Makes a main function with a QApplication, which the windows and dialogs need. The test class is
// declared in a source file, so its moc output is included below, after the class.
QTEST_MAIN(SectionsTest)
#include "SectionsTest.moc"
