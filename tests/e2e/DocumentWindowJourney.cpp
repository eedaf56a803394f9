// A document of several sections, one of them empty: choosing sections,
// Document Settings from the keyboard, Print Preview, new windows, and view
// windows through their own menus and shortcuts, marked in the section list.
#include "E2E.h"

#include "dialogs/MoveSectionsDialog.h"
#include "dialogs/NameSectionDialog.h"
#include "document/TextClass.h"
#include "find/FindDialog.h"
#include "framework/CanvasControl.h"
#include "framework/EditField.h"
#include "prefs/documentPrefs.h"
#include "printing/PrintDialog.h"
#include "scripteditor/scriptPalette.h"
#include "spelling/spellingWindow.h"
#include "window/EditWindow.h"
#include "window/SectionListBox.h"
#include "window/SectionListDrag.h"
#include "window/docWindow.h"
#include "window/docWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// chapters() compares this string exactly with each window's document, so the slash and the file
// name must match the path the window holds.
QString chaptersPath()
{
    return QDir::homePath() + QStringLiteral("/Chapters.qll");
}

// Looks the window up afresh at every call, so no slot keeps a pointer from an earlier one. It
// gives null until the document is open, which is what initTestCase() polls for.
docWindow* chapters()
{
    // The top-level widgets include dialogs, palettes and view windows, so the cast comes before
    // the look at the path.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* doc = qobject_cast<docWindow*>(window); doc && doc->document == chaptersPath())
            return doc;
    return nullptr;
}

// Whether anything but white is painted within the band of a page picture.
bool inked(const QImage& page, const QRect& band)
{
    // QImage comparison also weighs size and format, so the blank takes both from the band and the
    // page; otherwise a white band would count as inked.
    QImage blank(band.size(), page.format());
    blank.fill(Qt::white);
    return page.copy(band) != blank;
}

// What the preview showed before it was closed.
struct Preview
{
    // looking() copies these out while the dialog still exists, so the slot can compare them after
    // the menu command has returned. The defaults stay if the preview never came up, and then the
    // checks fail.
    QString pageLabel;
    QStringList pageSections;
    int leftMargin = 0;
    bool header = false;
    bool footer = false;
};

// Answers the dialog that comes before the preview. OK has to be clicked before result() is read,
// since the click is what sets it.
std::function<int(QDialog*)> checkingAll()
{
    return [](QDialog* dialog) {
        E2E::clickButton(dialog, QStringLiteral("Check All"));
        E2E::clickButton(dialog, QStringLiteral("OK"));
        return dialog->result();
    };
}

// The handler writes through a reference, so the caller's Preview must still be alive when the
// dialog appears. printPreviewShowsHeadersFootersAndTheSectionsPrinted() keeps it on its stack
// across the menu command.
std::function<int(QDialog*)> looking(Preview& seen)
{
    return [&seen](QDialog* dialog) {
        auto* engine = qobject_cast<PrintDialog*>(dialog);
        if (!engine)
            return 0;
        // A reference into the dialog's own layout: everything needed from it is copied before
        // Close is clicked below.
        const PrintLayout& layout = engine->printLayout();
        const int width = engine->p.width();
        seen.pageLabel = engine->LabelPage->text();
        seen.pageSections = layout.sectionList;
        seen.leftMargin = layout.leftMargin;
        // The header band is the top margin across the full width, and the footer band is the
        // bottom margin. On a page 792 high with a bottom margin of 72, the footer band starts at
        // 720.
        seen.header = inked(engine->p, QRect(0, 0, width, layout.topMargin));
        seen.footer = inked(engine->p, QRect(0, engine->p.height() - layout.bottomMargin, width,
                                             layout.bottomMargin));
        E2E::clickButton(dialog, QStringLiteral("Close"));
        return 0;
    };
}

// Counts only visible windows, so one that is still listed but hidden does not raise the number.
int shownDocuments()
{
    const QList<docWindow*> windows = documentWindowsFrontToBack();
    return int(std::count_if(windows.begin(), windows.end(),
                             [](docWindow* window) { return window->isVisible(); }));
}

// Chooses the section in the document window first, because the menu command works on the chosen
// section. Gives null if a step fails, if the front window is no view window, or if it does not
// become active in time; callers send shortcuts straight afterwards and need it active.
EditWindow* openView(const QString& section)
{
    if (!E2E::clickSection(chapters(), section) ||
        !E2E::choose(
            {QStringLiteral("Section Tools"), QStringLiteral("Open Section as View Window")}))
        return nullptr;
    auto* view = qobject_cast<EditWindow*>(E2E::frontWindow());
    return view && QTest::qWaitForWindowActive(view) ? view : nullptr;
}

} // namespace

// The slots run in the order they are declared and build on one another through the one Chapters
// document. The margin saved in the settings slot is measured in the preview slot, and the section
// renamed to Finale, with its view window still open, is expected by the slot after it. The last
// slot closes every document, so a new slot that needs one belongs before it.
class DocumentWindowJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {E2E::homeCopy(QStringLiteral("Chapters.qll"))}; }

private slots:
    // Opens nothing itself: the document comes from commandLine(), and the macro keeps handling
    // events until its window appears or the time runs out.
    void initTestCase() { QTRY_VERIFY(chapters()); }
    // Runs before each slot and drops whatever answers a failed slot left queued, so they cannot
    // reply to the next slot's dialogs.
    void init() { E2E::answers() = {}; }

    void choosingSectionsLeavesTheDocumentUnchanged()
    {
        // The round goes into the empty section and out again, since loading or storing an empty
        // text must not count as an edit. It ends with First shown.
        for (const char* name : {"Third", "Empty", "Fourth", "First"})
            QVERIFY(E2E::clickSection(chapters(), QString::fromLatin1(name)));
        QVERIFY(!E2E::showsModified(chapters()));
        QVERIFY(!E2E::isEnabled({QStringLiteral("File"), QStringLiteral("Save")}));
    }

    void documentSettingsAnswerTheKeyboard()
    {
        // The handler runs while the menu command below is waiting on the dialog, so it has to be
        // queued before that command is chosen.
        E2E::answers().dialogs << [](QDialog* dialog) {
            auto* settings = dynamic_cast<documentPrefs*>(dialog);
            if (!settings)
                return 0;
            // Shown before setFocus(), because a field in a hidden window cannot take the keyboard
            // yet.
            settings->show();
            // Starting each section on a new page is what gives the preview slot its three pages,
            // one for each section that has text.
            settings->CheckSectionNewPage->setChecked(true);
            QLineEdit* left = settings->MarginEdit[0];
            left->setFocus();
            // End and Backspace empty the field again, proving that both keys reach it. Then
            // "x0.5" is typed, and Home and Delete remove the first character. If the field
            // refused the x, ".5" is left; if it took it, "0.5" is left. Both mean half an inch.
            left->setText(QStringLiteral("1"));
            QTest::keyClick(left, Qt::Key_End);
            QTest::keyClick(left, Qt::Key_Backspace);
            QTest::keyClicks(left, QStringLiteral("x0.5"));
            QTest::keyClick(left, Qt::Key_Home);
            QTest::keyClick(left, Qt::Key_Delete);
            QTest::keyClick(left, Qt::Key_Return); // Save
            return dialog->result();
        };
        QVERIFY(E2E::choose({QStringLiteral("File"), QStringLiteral("Document Settings...")}));
        // No further dialog came up, such as a complaint about the margin typed.
        QVERIFY(E2E::answers().unanswered.isEmpty());
        QVERIFY(E2E::showsModified(chapters()));
    }

    void printPreviewShowsHeadersFootersAndTheSectionsPrinted()
    {
        Preview seen;
        // Handlers are used in the order queued: the first dialog picks the sections, the second
        // is the preview itself.
        E2E::answers().dialogs << checkingAll() << looking(seen);
        QVERIFY(E2E::choose({QStringLiteral("File"), QStringLiteral("Print Preview...")}));
        // First, Third and Fourth take a page each; the empty section was checked as well but gets
        // none.
        QCOMPARE(seen.pageLabel, QStringLiteral("Page 1 of 3"));
        QVERIFY(seen.header);
        QVERIFY(seen.footer);
        QCOMPARE(seen.leftMargin, 36); // the half inch saved from the keyboard
        // The list starts with an empty string, so the section of page n stands at index n: page 2
        // is "Third" at index 2.
        QCOMPARE(seen.pageSections, QStringList({"", "First", "Third", "Fourth"}));
    }

    void newWindowsOpenStaggered()
    {
        // Read before New, while this window is the one in front and so the one the new window is
        // offset from.
        const QPoint first = chapters()->geometry().topLeft();
        QVERIFY(E2E::choose({QStringLiteral("File"), QStringLiteral("New...")}));
        docWindow* fresh = E2E::frontDocument();
        QVERIFY(fresh && fresh != chapters());
        QCOMPARE(fresh->geometry().topLeft(), first + QPoint(22, 22));
        QVERIFY(E2E::choose({QStringLiteral("File"), QStringLiteral("Close")}));
        // Closing may finish only after further events, so the front window is polled rather than
        // compared once.
        QTRY_COMPARE(E2E::frontDocument(), chapters());
    }

    void openingAnOpenDocumentAgainChangesNothing()
    {
        // The fresh window puts Chapters behind it. Otherwise the check below could not tell
        // whether opening Chapters again had brought its window forward.
        QVERIFY(E2E::choose({QStringLiteral("File"), QStringLiteral("New...")}));
        docWindow* fresh = E2E::frontDocument();
        QVERIFY(fresh && fresh != chapters());
        const int open = shownDocuments();
        E2E::answers().openFiles << chaptersPath();
        QVERIFY(E2E::choose({QStringLiteral("File"), QStringLiteral("Open...")}));
        // Lets events posted by the Open command run first. The checks that follow expect nothing
        // to have changed, so there is no condition to wait for.
        QCoreApplication::processEvents();
        QCOMPARE(E2E::frontDocument(), fresh);
        QCOMPARE(shownDocuments(), open);
        QVERIFY(E2E::answers().messages.isEmpty());
        QVERIFY(E2E::choose({QStringLiteral("File"), QStringLiteral("Close")}));
        QTRY_COMPARE(E2E::frontDocument(), chapters());
    }

    void viewWindowFindsSelectsAndClosesThroughItsMenus()
    {
        // The QPointer turns null when the view window is destroyed, which is how the last line of
        // this slot sees that it closed.
        QPointer<EditWindow> view = openView(QStringLiteral("Third"));
        QVERIFY(view);
        QCOMPARE(E2E::title(view), QStringLiteral("Chapters.qll:Third"));
        E2E::answers().dialogs << [](QDialog* dialog) {
            auto* find = qobject_cast<FindDialog*>(dialog);
            if (!find)
                return 0;
            // The section's text is five characters long with an "e" at 3 and another at 4. Find
            // selects the first, and Find Again goes on from the end of that selection to the
            // second.
            find->FindEdit->setText(QStringLiteral("e"));
            E2E::clickButton(dialog, QStringLiteral("Find"));
            return dialog->result();
        };
        E2E::press(QKeySequence(QStringLiteral("Ctrl+F")));
        QCOMPARE(view->wpText->SelStart(), 3);
        E2E::press(QKeySequence(QStringLiteral("Ctrl+G")));
        QCOMPARE(view->wpText->SelStart(), 4);
        // A caret just before a match finds that one.
        E2E::press(QKeySequence(Qt::Key_Left));
        QCOMPARE(view->wpText->SelLength(), 0);
        QCOMPARE(view->wpText->SelStart(), 4);
        E2E::press(QKeySequence(QStringLiteral("Ctrl+G")));
        QCOMPARE(view->wpText->SelStart(), 4);
        QCOMPARE(view->wpText->SelLength(), 1);
        E2E::press(QKeySequence(QStringLiteral("Ctrl+A")));
        QCOMPARE(view->wpText->SelLength(), 5);
        // With all five characters selected there is nothing more to select, so the item is
        // disabled.
        QVERIFY(!E2E::isEnabled({QStringLiteral("Edit"), QStringLiteral("Select All")}));
        // What the writer reads can be copied, never cut.
        QVERIFY(!E2E::isEnabled({QStringLiteral("Edit"), QStringLiteral("Cut")}));
        // Emptied first, so text left on the clipboard earlier cannot make the comparison pass.
        QGuiApplication::clipboard()->clear();
        QVERIFY(E2E::choose({QStringLiteral("Edit"), QStringLiteral("Copy")}));
        QCOMPARE(QGuiApplication::clipboard()->text(), view->wpText->SelText());
        E2E::press(QKeySequence(QStringLiteral("Ctrl+W")));
        QTRY_VERIFY(!view);
    }

    void viewWindowFollowsARenameAfterRearranging()
    {
        QPointer<EditWindow> view = openView(QStringLiteral("Fourth"));
        QVERIFY(view);
        // Moves the choice away from Fourth, so that the section moved below is not the one shown
        // in the pane.
        QVERIFY(E2E::clickSection(chapters(), QStringLiteral("First")));
        E2E::answers().dialogs << [](QDialog* dialog) {
            auto* move = qobject_cast<MoveSectionsDialog*>(dialog);
            if (!move)
                return 0;
            // Empty match flags mean an exact match, and value(0) gives null instead of failing
            // when no row has that name.
            QTreeWidgetItem* row = move->ListBox1->findItems(QStringLiteral("Fourth"), {}).value(0);
            move->ListBox1->setCurrentItem(row);
            E2E::clickButton(dialog, QStringLiteral("Top"));
            E2E::clickButton(dialog, QStringLiteral("Done"));
            return dialog->result();
        };
        QVERIFY(E2E::choose(
            {QStringLiteral("Section Tools"), QStringLiteral("Rearrange Sections...")}));
        QVERIFY(E2E::clickSection(chapters(), QStringLiteral("Fourth")));
        // Fourth is now the first row, so a view window that remembered its section by position
        // would point at another section from here on.
        QCOMPARE(chapters()->topicsList->currentIndex().row(), 0);
        E2E::answers().dialogs << [](QDialog* dialog) {
            auto* name = qobject_cast<NameSectionDialog*>(dialog);
            if (!name)
                return 0;
            name->NameEdit->setText(QStringLiteral("Finale"));
            E2E::clickButton(dialog, QStringLiteral("OK"));
            return dialog->result();
        };
        QVERIFY(
            E2E::choose({QStringLiteral("Section Tools"), QStringLiteral("Rename Section...")}));
        // The view window was opened before both the move and the renaming, and its title has
        // followed. It is left open on purpose: the next slot expects Finale to be marked.
        QCOMPARE(E2E::title(view), QStringLiteral("Chapters.qll:Finale"));
    }

    void viewWindowRowStaysMarkedWhenASectionIsAddedAbove()
    {
        QPointer<EditWindow> view = openView(QStringLiteral("Third"));
        QVERIFY(view);
        // Finale is row 0, so the new section goes in at row 1 and pushes Third and its mark one
        // row down.
        QVERIFY(E2E::clickSection(chapters(), QStringLiteral("Finale")));
        QVERIFY(E2E::choose({QStringLiteral("Section Tools"), QStringLiteral("Add Section...")}));
        SectionListBox* list = chapters()->topicsList;
        QCOMPARE(list->List(1), QStringLiteral("Untitled"));
        QCOMPARE(list->currentIndex().row(), 1);
        // Collects the names of the italic rows, the list's mark for sections open in a view
        // window.
        QStringList marked;
        for (int row = 0; row < list->ListCount(); ++row)
            if (list->CellItalic(row))
                marked << list->List(row);
        // Finale is marked by the window left from the slot before, Third by the one opened here.
        // Marks kept by row number would now sit on the wrong section.
        QCOMPARE(marked, QStringList({"Finale", "Third"}));
        QVERIFY(E2E::showsModified(chapters()));
        view->close();
        QTRY_VERIFY(!view);
    }

    // A view window takes the pane's size beside the pane, yet stays whole on
    // the screen when the document window fills it.
    void viewWindowOfAScreenWideDocumentStaysOnTheScreen()
    {
        docWindow* doc = chapters();
        // Kept so that the window gets its old place back at the end.
        const QRect before = doc->geometry();
        const QRect available = doc->screen()->availableGeometry();
        doc->setGeometry(available);
        QPointer<EditWindow> view = openView(QStringLiteral("Third"));
        QVERIFY(view);
        // The frame geometry includes the title bar and borders, so the whole window has to fit
        // and not just its contents.
        QVERIFY2(available.contains(view->frameGeometry()),
                 qPrintable(QDebug::toString(view->frameGeometry()) + u' ' +
                            QDebug::toString(available)));
        view->close();
        QTRY_VERIFY(!view);
        doc->setGeometry(before);
    }

    // Removing the first section leaves none shown: the pane is blank and
    // disabled, and whatever were inserted there would belong to no section
    // and be lost at the next choice of a row.
    void withNoSectionShownNothingIsInserted()
    {
        // Middle carries a bookmark so that Clear Section Bookmarks has something to clear once
        // that section is shown.
        docWindow* doc =
            E2E::openWritten(QStringLiteral("Gap.qll"),
                             {{QStringLiteral("Opening"), QStringLiteral("first")},
                              {QStringLiteral("Middle"), QStringLiteral("second <bookmark Here>")},
                              {QStringLiteral("Close"), QStringLiteral("third")}});
        QVERIFY(doc);
        QVERIFY(E2E::clickSection(doc, QStringLiteral("Opening")));
        // This search gives Find Again something to repeat. Without it the item could be disabled
        // merely because nothing had been searched for yet.
        E2E::answers().dialogs << [](QDialog* dialog) {
            qobject_cast<FindDialog*>(dialog)->FindEdit->setText(QStringLiteral("first"));
            E2E::clickButton(dialog, QStringLiteral("Find"));
            return dialog->result();
        };
        QVERIFY(E2E::choose({"Edit", "Find"}));
        QVERIFY(E2E::choose({"Utilities", "Check Spelling..."}));
        // The palette has to be open with its button enabled before the removal, or the later
        // check that the button went off would prove nothing.
        QTRY_VERIFY(spellingWindow::exists() && spellingWindow::instance()->isVisible());
        QVERIFY(spellingWindow::instance()->pbFindNext->isEnabled());
        E2E::answers().option = true; // no confirmation
        QVERIFY(E2E::choose({"Section Tools", "Remove Section..."}));
        E2E::answers().option = false;
        QCOMPARE(doc->selectedRow(), -1);

        // The same items are tested twice, disabled now and enabled once Middle is shown, which
        // shows that the missing section was the reason.
        const QList<QStringList> inserts{
            {"Utilities", "Insert Bookmark..."},
            {"Utilities", "Insert", "Time"},
            {"Utilities", "Insert", "Date"},
            {"Utilities", "Insert", "Page Break"},
            {"Utilities", "Insert", "Center Tag"},
            {"Utilities", "Insert", "Table of Contents"},
            {"Utilities", "Check Spelling..."},
            {"Edit", "Find Again"},
            {"Utilities", "Clear Bookmarks", "Clear Section Bookmarks"}};
        for (const QStringList& item : inserts)
            QVERIFY2(!E2E::isEnabled(item), qPrintable(item.join(" > ")));
        // Nor does an open spelling palette go on checking a pane that is
        // no section's.
        QVERIFY(spellingWindow::exists());
        QVERIFY(!spellingWindow::instance()->pbFindNext->isEnabled());
        // The status line's date inserts as its menu item does.
        E2E::click(doc->dateDisplay);
        QVERIFY(doc->wpText->Text().isEmpty());
        // Nor is the removed section's text put back where it has no home.
        QVERIFY(!E2E::isEnabled({"Edit", "Undo"}));
        // The shortcut is tried besides the menu item, since it must not reach the pane by another
        // way.
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Z")));
        QVERIFY(doc->wpText->Text().isEmpty());

        QVERIFY(E2E::clickSection(doc, QStringLiteral("Middle")));
        for (const QStringList& item : inserts)
            QVERIFY2(E2E::isEnabled(item), qPrintable(item.join(" > ")));
        QVERIFY(E2E::isEnabled({"Edit", "Undo"}));
        QVERIFY(spellingWindow::instance()->pbFindNext->isEnabled());
        spellingWindow::instance()->close();
        // Marks the document unchanged before closing, as no answer is queued for a question about
        // saving.
        doc->textHasChanged(false);
        QVERIFY(E2E::choose({"File", "Close"}));
        // The pointer is only compared, never followed, because the window may already be
        // destroyed by now.
        QTRY_VERIFY(E2E::frontDocument() != doc);
    }

    // Add Section makes a section of the text selected in the pane; a
    // selection left behind in another section is not carried into it.
    void aNewSectionTakesOnlyTheSelectionInSight()
    {
        docWindow* doc =
            E2E::openWritten(QStringLiteral("Pieces.qll"),
                             {{QStringLiteral("Scene"), QStringLiteral("Before after")},
                              {QStringLiteral("Notes"), QStringLiteral("notes")}});
        QVERIFY(doc);
        QVERIFY(E2E::clickSection(doc, QStringLiteral("Scene")));
        // The click gives the pane the keyboard. Ctrl+Home then puts the caret at 0, and
        // Ctrl+Shift+Right selects up to the next word, seven characters with the space.
        E2E::click(doc->wpText);
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Home")));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Shift+Right")));
        QCOMPARE(doc->wpText->SelText(), QStringLiteral("Before "));

        QVERIFY(E2E::clickSection(doc, QStringLiteral("Notes")));
        // Each section has its own selection: the one made in Scene does not show here, and so the
        // section added next starts out empty.
        QCOMPARE(doc->wpText->SelLength(), 0);
        QVERIFY(E2E::choose({"Section Tools", "Add Section..."}));
        QCOMPARE(doc->topicsList->Text(), QStringLiteral("Untitled"));
        QCOMPARE(doc->wpText->Text(), QString());

        QVERIFY(E2E::clickSection(doc, QStringLiteral("Scene")));
        // Scene's selection comes back with it, and this time it is in sight when the section is
        // added.
        QCOMPARE(doc->wpText->SelText(), QStringLiteral("Before "));
        QVERIFY(E2E::choose({"Section Tools", "Add Section..."}));
        // "Untitled" was taken by the section added from Notes, so this one gets a number.
        QCOMPARE(doc->topicsList->Text(), QStringLiteral("Untitled 1"));
        QCOMPARE(doc->wpText->Text(), QStringLiteral("Before "));
        doc->textHasChanged(false);
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_VERIFY(E2E::frontDocument() != doc);
    }

    // A section's name dragged from the list into the text: pressing on its
    // row to drag does not show that section, so the link lands where it is
    // dropped, in the section shown.
    void aSectionDraggedIntoTheTextLinksFromTheSectionShown()
    {
        docWindow* doc = E2E::openWritten(
            QStringLiteral("Links.qll"), {{QStringLiteral("Scene"), QStringLiteral("Before after")},
                                          {QStringLiteral("Notes"), QStringLiteral("notes")}});
        QVERIFY(doc);
        QVERIFY(E2E::clickSection(doc, QStringLiteral("Scene")));

        // Item views receive mouse events on their viewport, and visualItemRect() uses its
        // coordinates. Top-level item 1 is Notes.
        QWidget* rows = doc->topicsList->viewport();
        const QPoint notes =
            doc->topicsList->visualItemRect(doc->topicsList->topLevelItem(1)).center();
        QTest::mousePress(rows, Qt::LeftButton, {}, notes);
        QCOMPARE(doc->selectedRow(), 0);
        // Twice the start distance is surely far enough for the press to count as a drag and not
        // as a click.
        QTest::mouseMove(rows, notes + QPoint(2 * QApplication::startDragDistance(), 0));
        QTest::mouseRelease(rows, Qt::LeftButton, {}, notes);
        QCOMPARE(doc->selectedRow(), 0);
        // The drag is still on record after the button is released; the drop further down is what
        // ends it.
        QVERIFY(doc->listDrag->dragging);

        QMimeData link;
        link.setText(QStringLiteral("<link Notes>"));
        QTextCursor between(doc->wpText->document());
        // Position 7 lies after "Before " and its space. cursorRect() gives viewport coordinates,
        // so the events below go to the viewport too.
        between.setPosition(7);
        const QPoint at = doc->wpText->cursorRect(between).center();
        QWidget* pane = doc->wpText->viewport();
        // Enter, move and drop are sent by hand in the order Qt delivers them in a real drag, all
        // carrying the same data and point.
        QDragEnterEvent enter(at, Qt::CopyAction, &link, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &link, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane, &move);
        QDropEvent drop(at, Qt::CopyAction, &link, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane, &drop);

        QCOMPARE(doc->wpText->Text(), QStringLiteral("Before <link Notes>after"));
        QCOMPARE(doc->selectedRow(), 0);
        // theText counts sections from 1 while list rows count from 0, so row 1, Notes, is
        // theText[2]. Its text is untouched.
        QCOMPARE(doc->theText[2]->text, QStringLiteral("notes"));
        QVERIFY(!doc->listDrag->dragging);
        doc->textHasChanged(false);
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_VERIFY(E2E::frontDocument() != doc);
    }

    // The Scripts palette offers New only while a document is open, also
    // as soon as the last one closes.
    void thePalettesNewFollowsTheDocuments()
    {
        QVERIFY(E2E::choose({"Window", "Show Script Palette"}));
        QTRY_VERIFY(scriptPalette::exists() && scriptPalette::instance()->isVisible());
        QToolButton* newScript = scriptPalette::instance()->tinyButton[0];
        QVERIFY(newScript->isEnabled());
        // Ends when no document is in front any more, however many earlier slots left open.
        while (docWindow* doc = E2E::frontDocument()) {
            doc->textHasChanged(false);
            // The click brings the document forward, so that Close applies to it rather than to
            // the palette opened above.
            E2E::click(doc->wpText->viewport());
            QVERIFY(E2E::choose({"File", "Close"}));
            QTRY_VERIFY(E2E::frontDocument() != doc);
        }
        QTRY_VERIFY(!newScript->isEnabled());
    }
};

QUILLET_E2E_MAIN(DocumentWindowJourney)
#include "DocumentWindowJourney.moc"
