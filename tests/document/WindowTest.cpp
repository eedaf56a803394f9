/*
 * Works a document window from the outside: its layout and splitter, the row of section buttons,
 * drags within and between windows, the separate view windows and the menus. Mostly the handlers
 * are called directly with coordinates or QMimeData, and the clock, the option key, sounds and
 * dialogs are replaced through Seams hooks; a few tests send real mouse and key events instead. A
 * drag has two steps that share state: topicsList_DragRow notes the source in listDrag and in
 * gDragClassItem, and the drop handler uses that note and clears it. The section buttons are known
 * by index; 2 duplicates, 3 merges and 5 deletes.
 */
#include "DocFixture.h"

#include "document/SectionPane.h"
#include "foreign/PalmDocWriter.h"
#include "framework/CanvasControl.h"
#include "framework/MenuBar.h"
#include "framework/Seams.h"
#include "sections/SectionCommands.h"
#include "stats/InfoLine.h"
#include "window/EditWindow.h"
#include "window/SectionButtons.h"
#include "window/SectionListDrag.h"
#include "window/SectionSplitBar.h"
#include "window/WindowLayout.h"
#include "window/sectionCanvasClass.h"
#include "window/sectionDragFormats.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// Layout, splitter, section buttons, drag and drop and the menu table.
class WindowTest : public QObject
{
    Q_OBJECT
private slots:
    // Some tests end with globals set, such as a drag source that belongs to a window already
    // destroyed. They have to be reset before the next test starts.
    void init() { resetDocumentGlobals(); }

    void formLayoutAndMinimumSize();
    void newWindowsOpenStaggered();
    void changedDocumentShowsTheMark();
    void choosingSectionsLeavesTheDocumentUnchanged();
    void thePaneTextSharesTheStoredTextWhileThePaneShowsIt();
    void adjustColumnsHasOnlyALowerLimit();
    void resizeKeepsThePaneSelection();
    void splitterDragsBetweenLimitsAndClickCollapses();
    void splitterFlickKeepsTheListWidth();

    void buttonsFollowTheList_data();
    void buttonsFollowTheList();
    void buttonPressRunsOnlyOnReleaseInside();

    void reorderMovesTheDraggedSection();
    void sectionDroppedOnAnotherWindowIsCopiedLive();
    void textFromOutsideBecomesASection();
    void filesAndFolderBecomeSectionsInOrder();
    void dropOnDeleteButtonDeletes();

    void viewWindowsFollowTheirOwnDocument();
    void viewWindowsFollowReorderedSections();
    void listFontReachesEveryRowAndKeepsItalics();
    void menusEnableByState();
    void commandsRouteToTheWindow();
};

// In the content area: the list over its buttons, the splitter and the pane
// above the rule, which spans the whole width; the information line, the
// date and the clock under it. Only the pane and the list grow with the
// window, and nothing is cut at the smallest size.
void WindowTest::formLayoutAndMinimumSize()
{
    auto doc = makeDocument({{"A", "a"}});
    doc->resize(630, 439); // the form's design size; a new window opens larger
    doc->show();
    QVERIFY(QTest::qWaitForWindowExposed(doc.get()));
    // Gives a widget's rectangle in the coordinates of the content area, so widgets with different
    // parents can be compared.
    const auto in = [&doc](const QWidget* w) {
        return QRect(w->mapTo(doc->content(), QPoint(0, 0)), w->size());
    };
    // Run again after each resize. A failed check leaves just this lambda and not the test, so
    // later sizes are still tried and may report failures of their own.
    const auto checkArrangement = [&] {
        const QRect content = doc->content()->rect();
        const QRect rule = in(doc->Separator1);
        QVERIFY(rule.left() <= 0 && rule.right() >= content.right());
        QCOMPARE(in(doc->moveBar).left(), doc->oldColumn);
        QCOMPARE(in(doc->wpText).left(), doc->oldColumn + 15);
        QCOMPARE(in(doc->wpText).right(), content.right() - 5);
        // The right edge of a QRect is left + width - 1. With the list at the left border, an edge
        // at oldColumn - 3 means a width of oldColumn - 2, the same rule
        // adjustColumnsHasOnlyALowerLimit checks.
        QCOMPARE(in(doc->topicsList).right(), doc->oldColumn - 3);
        for (const QWidget* above :
             {static_cast<QWidget*>(doc->topicsList), static_cast<QWidget*>(doc->moveBar),
              static_cast<QWidget*>(doc->wpText), static_cast<QWidget*>(doc->sectionCanvas[5])})
            QVERIFY(in(above).bottom() < rule.top());
        QVERIFY(in(doc->sectionCanvas[0]).top() > in(doc->topicsList).bottom());
        // The buttons stand 22 pixels apart, so the sixth begins 110 pixels to the right of the
        // first.
        QCOMPARE(in(doc->sectionCanvas[5]).left() - in(doc->sectionCanvas[0]).left(), 5 * 22);
        for (const QWidget* below : {doc->infoDisplay, doc->dateDisplay, doc->timeDisplay}) {
            QVERIFY(in(below).top() > rule.bottom());
            QVERIFY(in(below).bottom() <= content.bottom());
        }
        // The counts, the date and the clock read as three texts, not one.
        const int gap = QFontMetrics(InfoLine::statusFont()).averageCharWidth();
        QVERIFY(in(doc->infoDisplay).right() + gap < in(doc->dateDisplay).left());
        QVERIFY(in(doc->dateDisplay).right() + gap < in(doc->timeDisplay).left());
    };
    QCOMPARE(doc->content()->size(), QSize(630, 439));
    QCOMPARE(doc->oldColumn, 139);
    checkArrangement();
    const QSize pane = doc->wpText->size();

    doc->resize(552, 200);
    QCOMPARE(doc->content()->size(), QSize(552, 200));
    checkArrangement();
    doc->resize(1500, 700); // the rule reaches the right edge of a wide window too
    checkArrangement();
    // Back at the first size the pane must have exactly its old size. Sizes worked out from
    // differences could drift a little with each resize.
    doc->resize(630, 439);
    QCOMPARE(doc->wpText->size(), pane);
}

void WindowTest::newWindowsOpenStaggered()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    auto first = makeDocument({{"A", "a"}});
    first->move(available.topLeft() + QPoint(100, 80));
    first->show();
    QVERIFY(QTest::qWaitForWindowExposed(first.get()));
    auto second = makeDocument({{"B", "b"}});
    // geometry leaves out the window frame. Both sides use it, so the step of 22 pixels holds
    // whatever the frame's thickness.
    QCOMPARE(second->geometry().topLeft(), first->geometry().topLeft() + QPoint(22, 22));

    // Near the bottom right corner the next one starts again at the top left.
    first->move(available.bottomRight() - QPoint(first->width() + 10, first->height() + 10));
    auto third = makeDocument({{"C", "c"}});
    // The thickness of the frame at the left and at the top. The new window's frame starts in the
    // corner, so its content starts this much further in.
    const QPoint frame = first->geometry().topLeft() - first->frameGeometry().topLeft();
    QCOMPARE(third->geometry().topLeft(), available.topLeft() + frame);
}

void WindowTest::changedDocumentShowsTheMark()
{
    auto doc = makeDocument({{"A", "a"}});
    QSignalSpy changes(&doc->doc(), &Document::modifiedChanged);
    // The fixture may have reported changes already, so the count is compared with this starting
    // value and not with zero.
    const quint64 revision = doc->doc().revision();
    QCOMPARE(doc->windowTitleText(), QStringLiteral("Untitled"));
    QVERIFY(!doc->isWindowModified());
    doc->textHasChanged(true);
    doc->textHasChanged(true);
    QVERIFY(doc->isWindowModified());
    // "[*]" is the place in the title where Qt shows the mark for a modified window. Without it
    // setWindowModified would have no visible effect.
    QVERIFY(doc->windowTitle().contains("[*]"));
    // Each report is a new revision; the flag changed once.
    QVERIFY(doc->doc().isModified());
    QCOMPARE(doc->doc().revision(), revision + 2);
    QCOMPARE(changes.count(), 1);
    doc->textHasChanged(false);
    QVERIFY(!doc->isWindowModified());
    QVERIFY(!doc->doc().isModified());
    QCOMPARE(changes.count(), 2);
}

void WindowTest::choosingSectionsLeavesTheDocumentUnchanged()
{
    auto doc = makeDocument({{"A", "first"}, {"B", "second"}, {"C", ""}});
    doc->show();
    QVERIFY(QTest::qWaitForWindowExposed(doc.get()));
    // Clicks the middle of the row. The event goes to the viewport, since that is the widget of a
    // tree view that receives mouse events.
    const auto click = [&](int row) {
        QTreeWidgetItem* item = doc->topicsList->topLevelItem(row);
        const QRect at = doc->topicsList->visualItemRect(item);
        QTest::mouseClick(doc->topicsList->viewport(), Qt::LeftButton, {}, at.center());
        QCOMPARE(doc->selectedRow(), row);
    };
    // Goes forward, back and over the empty section. Each step stores one section and loads
    // another, and none of that may count as an edit.
    for (int row : {1, 2, 0, 1})
        click(row);
    doc->selectRow(-1);
    QVERIFY(!doc->textHasChanged());
    QVERIFY(!doc->isWindowModified());

    // After the selection was cleared the pane is disabled, so a section has to be shown again
    // before a key can reach it. The caret is at the start, so the x lands in front of "first".
    click(0);
    QTest::keyClick(doc->wpText, Qt::Key_X);
    QVERIFY(doc->textHasChanged());
    click(1);
    QCOMPARE(doc->theText[1]->text, QStringLiteral("xfirst"));
}

// A section shown as stored is read as its stored text, not copied out of the
// pane; a text the pane gives back otherwise, or a pane edited since, is read
// from the pane.
void WindowTest::thePaneTextSharesTheStoredTextWhileThePaneShowsIt()
{
    auto doc = makeDocument({{"Plain", "one\rtwo"}, {"Marks", QStringLiteral("a\u2028b\uFDD0c")}});
    QCOMPARE(doc->sectionPane().paneText(), QStringLiteral("one\rtwo"));
    // Comparing the addresses shows that the stored string's buffer is shared and no copy was
    // made. Equal characters alone would not tell the two apart.
    QCOMPARE(doc->sectionPane().paneText().constData(), doc->theText[1]->text.constData());

    // One typed character makes the pane differ from the stored text, so the text now has to come
    // from the pane: the x at position 3 gives "onex".
    doc->wpText->setSelStart(3);
    QTest::keyClick(doc->wpText, Qt::Key_X);
    QCOMPARE(doc->sectionPane().paneText(), QStringLiteral("onex\rtwo"));

    doc->selectRow(1);
    // The stored text holds a line separator and a character that Qt's text document uses
    // internally. The pane gives them back as a line feed and a return, so the stored text would
    // be the wrong answer although nothing was edited.
    QCOMPARE(doc->sectionPane().paneText(), QStringLiteral("a\nb\rc"));
    QCOMPARE(doc->sectionPane().paneText(), doc->wpText->Text());
}

void WindowTest::adjustColumnsHasOnlyALowerLimit()
{
    auto doc = makeDocument({{"A", "a"}});
    // 50 is raised to the smallest column, 122. The pane starts 15 pixels to the right of the
    // splitter, at 137.
    doc->windowLayout().adjustColumns(50);
    QCOMPARE(doc->moveBar->x(), 122);
    QCOMPARE(doc->oldColumn, 122);
    QCOMPARE(doc->wpText->x(), 137);
    // A column of 400 is accepted here, although dragging the splitter in a window of this size
    // stops at 315.
    doc->windowLayout().adjustColumns(400);
    QCOMPARE(doc->moveBar->x(), 400);
    QCOMPARE(doc->topicsList->width(), 400 - 2);
    doc->windowLayout().adjustColumns(90000); // a damaged file: the pane stays on screen
    QCOMPARE(doc->moveBar->x(), 630 - 120);
    // The splitter stands at 510 and the pane starts at 525. With the margin of 5 on the right,
    // 630 - 525 - 5 leaves 100 pixels.
    QCOMPARE(doc->wpText->width(), 100);
}

void WindowTest::resizeKeepsThePaneSelection()
{
    auto doc = makeDocument({{"A", "one two three four"}});
    doc->show();
    QVERIFY(QTest::qWaitForWindowExposed(doc.get()));
    doc->wpText->setSelStart(4);
    doc->wpText->setSelLength(9);
    doc->resize(552, 200);
    QCOMPARE(doc->wpText->SelStart(), 4);
    QCOMPARE(doc->wpText->SelText(), QString("two three"));
    // Setting the flag changes nothing on screen by itself; changeCollapsedState applies it. The
    // pane becomes wider and its text wraps anew, and the selection has to survive that as well.
    doc->listCollapsed = true;
    doc->windowLayout().changeCollapsedState();
    doc->resize(630, 439);
    QCOMPARE(doc->wpText->SelStart(), 4);
    QCOMPARE(doc->wpText->SelLength(), 9);
}

// A drag released at once counts as a click: the list hides and the width
// saved with the document stays the one the column has.
void WindowTest::splitterFlickKeepsTheListWidth()
{
    qint64 now = 1000;
    Seams::Hooks hooks;
    // The handlers read the time from here, so the test decides how long the button was held.
    // Adding to now between press and release is all it takes.
    hooks.ticks = [&] { return now; };
    Seams::ScopedHooks scoped(hooks);
    auto doc = makeDocument({{"A", "a"}});
    const int width = doc->oldColumn;

    doc->moveBar->moveBar_MouseDown(0, 0);
    // The drag moves the column, but the release comes 5 ticks after the press and is taken as a
    // click. The dragged position must be dropped and not kept in oldColumn.
    doc->moveBar->moveBar_MouseDrag(150, 0);
    now += 5;
    doc->moveBar->moveBar_MouseUp(0, 0);
    QVERIFY(doc->listCollapsed);
    QCOMPARE(doc->oldColumn, width);
}

void WindowTest::splitterDragsBetweenLimitsAndClickCollapses()
{
    qint64 now = 1000;
    QStringList sounds;
    Seams::Hooks hooks;
    hooks.ticks = [&] { return now; };
    hooks.playSound = [&](const QString& path) { sounds.append(path); };
    Seams::ScopedHooks scoped(hooks);
    GlobalsModule::gClickSound = true;
    auto doc = makeDocument({{"A", "a"}});

    doc->moveBar->moveBar_MouseDown(0, 0);
    // Far to the left the column stops at 122, and far to the right at 315. During the drag
    // column() gives the proposed place, while the bar itself stays where it is.
    doc->moveBar->moveBar_MouseDrag(-100, 0);
    QCOMPARE(doc->moveBar->column(), 122);
    doc->moveBar->moveBar_MouseDrag(600, 0);
    QCOMPARE(doc->moveBar->column(), 315);
    QCOMPARE(doc->moveBar->x(), 139); // nothing moves during the drag
    // After 30 ticks the release counts as the end of a drag, so the proposed column is applied.
    // The clicks below use 5 ticks.
    now += 30;
    doc->moveBar->moveBar_MouseUp(0, 0);
    QCOMPARE(doc->moveBar->x(), 315);
    QVERIFY(!doc->listCollapsed);

    // Kept to check that hiding the list and showing it again puts all of these widgets back
    // exactly. The order matters for the width check below, which reads the list at 0 and the pane
    // at 2.
    QList<QRect> before;
    for (QWidget* w :
         QList<QWidget*>{doc->topicsList, doc->moveBar, doc->wpText, doc->sectionCanvas[3]})
        before.append(w->geometry());
    doc->moveBar->moveBar_MouseDown(0, 0);
    now += 5;
    doc->moveBar->moveBar_MouseUp(0, 0);
    QVERIFY(doc->listCollapsed);
    QCOMPARE(doc->infoText, QStringLiteral("Click to show the Section List."));
    QCOMPARE(sounds, QStringList{":/res/snd/168.wav"}); // the click, not the drag
    QVERIFY(!doc->topicsList->isVisible());
    // The pane takes over exactly the width that the hidden list gives up.
    QCOMPARE(doc->wpText->width(), before[2].width() + before[0].width());
    doc->moveBar->moveBar_MouseDrag(50, 0); // drags do nothing while collapsed
    QCOMPARE(doc->oldColumn, 315);
    doc->moveBar->moveBar_MouseEnter();
    QCOMPARE(doc->infoText, QStringLiteral("Click to show the Section List."));
    // The second click runs with the sound switched off, so the number of sounds has to stay at
    // one while the list comes back.
    GlobalsModule::gClickSound = false;
    doc->moveBar->moveBar_MouseDown(0, 0);
    now += 5;
    doc->moveBar->moveBar_MouseUp(0, 0);
    QVERIFY(!doc->listCollapsed);
    QCOMPARE(sounds.size(), 1);
    QList<QRect> after;
    for (QWidget* w :
         QList<QWidget*>{doc->topicsList, doc->moveBar, doc->wpText, doc->sectionCanvas[3]})
        after.append(w->geometry());
    QCOMPARE(after, before);
}

void WindowTest::buttonsFollowTheList_data()
{
    QTest::addColumn<int>("sections");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("disabled"); // one flag per button, New first
    QTest::addColumn<QString>("deleteTip");
    const QString noRow =
        "Deletes the selected Section. Disabled because no Section is currently selected.";
    const QString oneSection =
        "Deletes the selected Section. Disabled because there's only one Section in your document.";
    // Reading the flags from the left: button 0 is never disabled, 1 and 2 need a selected row, 3
    // and 4 need at least two sections, and 5 needs both. With no sections at all both reasons
    // apply to button 5, and the tip names the missing selection.
    QTest::newRow("no sections") << 0 << -1 << "011111" << noRow;
    QTest::newRow("one selected") << 1 << 0 << "000111" << oneSection;
    QTest::newRow("three, none selected") << 3 << -1 << "011001" << noRow;
    QTest::newRow("three, one selected") << 3 << 1 << "000000"
                                         << "Deletes the selected Section. Alt-click to delete "
                                            "without confirmation dialog.";
}

void WindowTest::buttonsFollowTheList()
{
    QFETCH(int, sections);
    QFETCH(int, selected);
    QFETCH(QString, disabled);
    QFETCH(QString, deleteTip);
    QList<std::pair<QString, QString>> list;
    for (int n = 1; n <= sections; ++n)
        list.append({QString::number(n), QString()});
    auto doc = makeDocument(list, selected);
    QString flags;
    for (sectionCanvasClass* button : doc->sectionCanvas)
        flags += button->disabled ? u'1' : u'0';
    QCOMPARE(flags, disabled);
    // Entering a button puts its tip on the information line and leaving it clears the line.
    // Button 5 is used because its tip depends on the reason it is disabled.
    doc->sectionButtons->sectionCanvas_MouseEnter(5);
    QCOMPARE(doc->infoText, deleteTip);
    doc->sectionButtons->sectionCanvas_MouseExit(5);
    QVERIFY(doc->infoText.isEmpty());
}

void WindowTest::buttonPressRunsOnlyOnReleaseInside()
{
    auto doc = makeDocument({{"A", "a"}});
    // The result tells whether the press was accepted. A disabled button turns it down.
    QVERIFY(!doc->sectionButtons->sectionCanvas_MouseDown(3, 5, 5)); // Merge is disabled
    QVERIFY(doc->sectionButtons->sectionCanvas_MouseDown(0, 5, 5));
    QVERIFY(doc->sectionButtons->pressed);
    // Leaving the button lets it spring back without ending the press. Releasing there does
    // nothing, and so no section is added.
    doc->sectionButtons->sectionCanvas_MouseDrag(0, -3, 5);
    QVERIFY(!doc->sectionButtons->pressed);
    doc->sectionButtons->sectionCanvas_MouseUp(0, -3, 5);
    QCOMPARE(doc->ubound(), 1);

    doc->sectionButtons->sectionCanvas_MouseDown(0, 5, 5);
    // Going out and coming back arms the button again, so what counts is where the pointer is at
    // the release and not whether it ever left.
    doc->sectionButtons->sectionCanvas_MouseDrag(0, 40, 5);
    doc->sectionButtons->sectionCanvas_MouseDrag(0, 21, 22); // the edges count as inside
    doc->sectionButtons->sectionCanvas_MouseUp(0, 21, 22);
    QCOMPARE(doc->ubound(), 2);
    QVERIFY(!doc->sectionButtons->pressed);

    int asked = 0;
    Seams::Hooks hooks;
    hooks.optionKey = [] { return true; };
    hooks.runModal = [&](QDialog*) { return ++asked, 0; };
    Seams::ScopedHooks scoped(hooks);
    // The section gets text so that deleting it would normally bring up the question. With the
    // option key down it must go without one, and asked has to stay 0.
    doc->wpText->setText(QStringLiteral("some text"));
    doc->sectionButtons->sectionCanvas_MouseDown(5, 1, 1);
    doc->sectionButtons->sectionCanvas_MouseUp(5, 1, 1);
    QCOMPARE(doc->ubound(), 1);
    QCOMPARE(asked, 0);

    // A click on the button itself reaches the row's handlers.
    QTest::mouseClick(doc->sectionCanvas[0], Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(doc->ubound(), 2);
}

void WindowTest::reorderMovesTheDraggedSection()
{
    auto doc = makeDocument({{"A", "a"}, {"B", "b"}, {"C", "c"}});
    doc->theText[1]->bgColor = QColor(24, 34, 205);
    doc->wpText->setText(QStringLiteral("a, live"));
    // Text and caret position are only in the pane at this point. The reordering has to store them
    // before the section moves, or they would be lost or end up in another section.
    doc->wpText->setSelStart(2);
    // The section that moves is the selected one, from row 0 to row 2, and the others close up.
    // Afterwards no row is selected.
    QVERIFY(doc->listDrag->topicsList_DragReorderRows(2, -1));
    QCOMPARE(sectionNames(*doc), QStringList({"B", "C", "A"}));
    QCOMPARE(rowNames(*doc), QStringList({"B", "C", "A"}));
    QCOMPARE(doc->theText[3]->text, QStringLiteral("a, live"));
    QCOMPARE(doc->theText[3]->selStart, 2);
    QCOMPARE(doc->theText[3]->bgColor, QColor(24, 34, 205));
    QCOMPARE(doc->topicsList->ListIndex(), -1);
    QVERIFY(doc->textHasChanged());
}

void WindowTest::sectionDroppedOnAnotherWindowIsCopiedLive()
{
    auto source = makeDocument({{"Intro", "i"}, {"Notes", "stored"}}, 1);
    auto target = makeDocument({{"Notes", "theirs"}, {"End", "e"}});
    source->wpText->setText(QStringLiteral("unsaved edit"));
    QMimeData data;
    // The list has two rows, so there is no row 5 and no drag begins.
    QVERIFY(!source->listDrag->topicsList_DragRow(&data, 5));
    QVERIFY(source->listDrag->topicsList_DragRow(&data, 1));
    // The drag also carries plain text, a tag with the section's name, for places that accept
    // nothing but text. The section format next to it marks it as a section.
    QCOMPARE(data.text(), QStringLiteral("<link Notes>"));
    QVERIFY(data.hasFormat(sectionDragFormats::SCTN));
    QVERIFY(source->listDrag->dragging);
    // theItem is the section's number and not its row, so row 1 is recorded as 2.
    QCOMPARE(GlobalsModule::gDragClassItem->theItem, 2);

    // The target takes the section from the recorded source and includes the edit that was only in
    // the source's pane. Its own "Notes" makes the copy "Notes 1", placed below the selected row
    // and selected. The source keeps its section, and the record of the drag is cleared.
    target->listDrag->topicsList_DropObject(&data);
    QCOMPARE(sectionNames(*target), QStringList({"Notes", "Notes 1", "End"}));
    QCOMPARE(target->theText[2]->text, QStringLiteral("unsaved edit"));
    QCOMPARE(target->wpText->Text(), QStringLiteral("unsaved edit"));
    QCOMPARE(sectionNames(*source), QStringList({"Intro", "Notes"}));
    QVERIFY(!source->listDrag->dragging);
    QVERIFY(!GlobalsModule::gDragClassItem->theDoc);

    source->listDrag->topicsList_DropObject(&data); // no source recorded: nothing happens
    QCOMPARE(source->ubound(), 2);

    Seams::Hooks hooks;
    // With the option key down the text becomes an insert tag instead of a link. The tag names the
    // dragged row, "Intro", although another row is selected.
    hooks.optionKey = [] { return true; };
    Seams::ScopedHooks scoped(hooks);
    QMimeData insert;
    source->listDrag->topicsList_DragRow(&insert, 0); // not the selected row
    QCOMPARE(insert.text(), QStringLiteral("<insert Intro>"));
    QCOMPARE(GlobalsModule::gDragClassItem->theItem, 1);
}

void WindowTest::textFromOutsideBecomesASection()
{
    auto doc = makeDocument({{"A", "a"}});
    QMimeData data;
    data.setText(QStringLiteral("dropped\nlines"));
    doc->listDrag->topicsList_DropObject(&data);
    QCOMPARE(sectionNames(*doc), QStringList({"A", "Untitled"}));
    // The line feed becomes a return, the line end used in stored texts.
    QCOMPARE(doc->theText[2]->text, QStringLiteral("dropped\rlines"));
    QCOMPARE(doc->topicsList->ListIndex(), 1);

    int beeps = 0;
    Seams::Hooks hooks;
    hooks.beep = [&] { ++beeps; };
    Seams::ScopedHooks scoped(hooks);
    // No text is waiting here, as the drop above has dealt with its own. The call beeps and adds
    // no section.
    doc->listDrag->addDroppedText();
    QCOMPARE(beeps, 1);
    QCOMPARE(doc->ubound(), 2);
}

void WindowTest::filesAndFolderBecomeSectionsInOrder()
{
    QTemporaryDir dir;
    auto write = [&](const QString& relative, const QByteArray& bytes) {
        QFile file(dir.filePath(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    write(QStringLiteral("single.txt"), "one\ntwo");
    write(QStringLiteral("story.rtf"), "{\\rtf1 Once {\\b upon} a time}");
    write(QStringLiteral("folder/b.txt"), "bee");
    // b.txt was written before a.txt, so finding a first in the list shows that a folder is read
    // in order of name.
    write(QStringLiteral("folder/a.txt"), "ay");
    // An empty file gives no section, which is why "empty" is missing from the expected names.
    write(QStringLiteral("folder/empty.txt"), "");
    write(QStringLiteral("folder/book.pdb"), PalmDocWriter::build("palm text"));
    // The length is given because the bytes contain zeros, at which a plain C string would end: 8
    // bytes of signature, 4 of length and 4 of type make 16.
    write(QStringLiteral("folder/picture.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    auto doc = makeDocument({{"single", "already"}, {"last", ""}});
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("single.txt"))),
                  QUrl::fromLocalFile(dir.filePath(QStringLiteral("story.rtf"))),
                  QUrl::fromLocalFile(dir.filePath(QStringLiteral("folder")))});
    // The same drag offers files and text. The files come first, so this text must not turn into a
    // section as well.
    data.setText(QStringLiteral("file names as text are not a section"));
    doc->listDrag->topicsList_DropObject(&data);
    // Read as File > Import reads them: RTF as its text, after the selected
    // section; Palm DOC decoded; the picture left out.
    QCOMPARE(sectionNames(*doc),
             QStringList({"single", "story", "last", "single 1", "a", "b", "book"}));
    QCOMPARE(doc->theText[2]->text, QStringLiteral("Once upon a time"));
    QCOMPARE(doc->theText[4]->text, QStringLiteral("one\rtwo"));
    QCOMPARE(doc->theText[7]->text, QStringLiteral("palm text"));
    QCOMPARE(rowNames(*doc), sectionNames(*doc));
    QVERIFY(doc->textHasChanged());
}

void WindowTest::dropOnDeleteButtonDeletes()
{
    auto doc = makeDocument({{"A", ""}, {"B", ""}}, 1);
    QMimeData data;
    data.setData(sectionDragFormats::dragSection, "B");
    // Set by hand to stand for a drag that began in this window's own list. The drop has to clear
    // it.
    doc->listDrag->dragging = true;
    // No row was recorded for this drag, so the selected one is deleted, "B" on row 1. It has no
    // text and no question comes up.
    doc->sectionButtons->sectionCanvas_DropObject(5, &data);
    QCOMPARE(sectionNames(*doc), QStringList({"A"}));
    QVERIFY(!doc->listDrag->dragging);
    doc->sectionButtons->sectionCanvas_DropObject(5, &data); // now disabled: nothing
    QCOMPARE(doc->ubound(), 1);
    doc->sectionButtons->sectionCanvas_DropObject(2, &data);
    QCOMPARE(sectionNames(*doc), QStringList({"A", "A copy"}));

    // A row dragged from the list is not the selected one: it is the one acted on.
    QMimeData dragged;
    QVERIFY(doc->listDrag->topicsList_DragRow(&dragged, 0));
    // The copy goes right below its source, so "A copy 1" comes before the older "A copy".
    doc->sectionButtons->sectionCanvas_DropObject(2, &dragged);
    QCOMPARE(sectionNames(*doc), QStringList({"A", "A copy 1", "A copy"}));
    // Row 2 is selected while row 0 is dragged. Deleting "A" and keeping "A copy" shows that the
    // recorded row counts and not the selection.
    doc->topicsList->selectQuietly(2);
    QVERIFY(doc->listDrag->topicsList_DragRow(&dragged, 0));
    doc->sectionButtons->sectionCanvas_DropObject(5, &dragged);
    QCOMPARE(sectionNames(*doc), QStringList({"A copy 1", "A copy"}));
}

void WindowTest::viewWindowsFollowTheirOwnDocument()
{
    auto report = makeDocument({{"Notes", "stored"}, {"a:b", "colon"}});
    auto twin = makeDocument({{"Notes", "other"}});
    // Both windows have the same title and each has a section called "Notes", so their view
    // windows are titled alike. Code that looked for a view by its title would mix them up.
    report->setWindowTitle(QStringLiteral("Report"));
    twin->setWindowTitle(QStringLiteral("Report"));
    report->wpText->setText(QStringLiteral("live edit"));
    report->HandleMenuCommand(QStringLiteral("UtilitiesOpenViewWindow"), 0);
    EditWindow::openOrTell(report->sectionPane(), *report->topicsList, 2);
    EditWindow::openOrTell(twin->sectionPane(), *twin->topicsList, 1);
    // Finds a view by the section record it points to. The view holds a weak reference, so lock
    // gives nothing once the section is gone. Returns null when the document has no view of that
    // section.
    auto viewOf = [](docWindow& doc, int n) -> EditWindow* {
        for (EditWindow* view : EditWindow::windowsOf(&doc))
            if (view->section.lock() == doc.theText[n])
                return view;
        return nullptr;
    };
    QCOMPARE(EditWindow::windowsOf(report.get()).size(), 2);
    EditWindow* notes = viewOf(*report, 1);
    QVERIFY(notes);
    QCOMPARE(notes->windowTitle(), QStringLiteral("Report:Notes"));
    QCOMPARE(notes->wpText->Text(), QStringLiteral("live edit"));
    // An italic row marks a section that has a view window open.
    QVERIFY(report->topicsList->CellItalic(0));

    // The view in this document takes the new name at once. The other document's view has the same
    // old title and must keep it.
    SectionCommands::doRenameSection2(report->doc(), 1, QStringLiteral("Ideas"));
    QCOMPARE(notes->windowTitle(), QStringLiteral("Report:Ideas"));
    QCOMPARE(viewOf(*twin, 1)->windowTitle(), QStringLiteral("Report:Notes"));

    viewOf(*report, 2)->close();
    QCoreApplication::processEvents();
    // This sets a mark on a row whose view has been closed. unmarkClosedViews has to remove it and
    // leave row 0, whose view is still open.
    report->topicsList->setCellItalic(1, true); // a stale mark
    EditWindow::unmarkClosedViews(report->sectionPane(), *report->topicsList);
    QVERIFY(!report->topicsList->CellItalic(1));
    QVERIFY(report->topicsList->CellItalic(0));

    report->Event_Close(); // closes its own views, whatever their titles
    QCoreApplication::processEvents();
    QVERIFY(EditWindow::windowsOf(report.get()).isEmpty());
    QCOMPARE(EditWindow::windowsOf(twin.get()).size(), 1);
}

namespace {

MenuBar* testMenuBar()
{
    // Built on the first call and then shared by the tests that need it. It can't be an ordinary
    // global, because qApp has to exist before it is made. Each entry gives the parent's name, the
    // item's own name and its caption; an empty parent makes a top-level menu.
    static MenuBar* bar = [] {
        auto* made = new MenuBar(qApp);
        made->build({{"", "FileMenu", "File"},
                     {"FileMenu", "FileSave", "Save"},
                     {"FileMenu", "FileClose", "Close"},
                     {"FileMenu", "FileRevert", "Revert to Saved..."},
                     {"", "SectionTools", "Section Tools"},
                     {"SectionTools", "AddSection", "Add Section..."},
                     {"SectionTools", "RemoveSection", "Remove Section..."},
                     {"SectionTools", "RenameSection", "Rename Section..."},
                     {"SectionTools", "UtilitiesMergeSections", "Merge Sections..."},
                     {"SectionTools", "UtilitiesRearrangeSections", "Rearrange Sections..."}});
        MenuBar::setCurrent(made);
        return made;
    }();
    return bar;
}

// Returns the names of the enabled items in the order of the list below and disables each item as
// it goes. Each call therefore also resets the menu for the next one.
QString enabledItems(MenuBar* bar)
{
    QStringList names;
    for (const char* name :
         {"FileSave", "FileClose", "FileRevert", "AddSection", "RemoveSection", "RenameSection",
          "UtilitiesMergeSections", "UtilitiesRearrangeSections"}) {
        MenuItem* item = bar->Lookup(QString::fromLatin1(name));
        if (item->isEnabled())
            names.append(QString::fromLatin1(name));
        item->setEnabled(false);
    }
    return names.join(u' ');
}

} // namespace

void WindowTest::viewWindowsFollowReorderedSections()
{
    auto doc = makeDocument({{"A", "a"}, {"B", "b"}, {"C", "c"}});
    doc->setWindowTitle(QStringLiteral("Novel"));
    EditWindow::openOrTell(doc->sectionPane(), *doc->topicsList, 1);
    EditWindow* view = EditWindow::windowsOf(doc.get()).value(0);
    QVERIFY(view);

    // The section to be dragged has to be the selected one, so A is selected first. It moves from
    // row 0 to row 2, and its italic mark has to go with it.
    doc->topicsList->selectQuietly(0);
    doc->listDrag->topicsList_DragReorderRows(2, -1);
    QVERIFY(doc->topicsList->CellItalic(2));
    // The view was opened on section 1, which is now number 3. That its title follows this rename
    // shows that it is tied to the section and not to the number.
    SectionCommands::doRenameSection2(doc->doc(), 3, QStringLiteral("Moved"));
    QCOMPARE(view->windowTitle(), QStringLiteral("Novel:Moved"));

    // This brings the section from number 3 back to 1 by the other route, the rearranging command.
    // The mark has to leave row 2 again and not just appear on row 0.
    SectionCommands::menuRearrangeSections2(doc->sectionPane(), QStringLiteral("Moved\tB\tC"),
                                            QString());
    QCOMPARE(sectionNames(*doc), QStringList({"Moved", "B", "C"}));
    QVERIFY(doc->topicsList->CellItalic(0));
    QVERIFY(!doc->topicsList->CellItalic(2));
    SectionCommands::doRenameSection2(doc->doc(), 1, QStringLiteral("Back"));
    QCOMPARE(view->windowTitle(), QStringLiteral("Novel:Back"));
    view->close();
    QCoreApplication::processEvents();
    // Closing the view clears its mark without a call to unmarkClosedViews.
    QVERIFY(!doc->topicsList->CellItalic(0));
}

void WindowTest::listFontReachesEveryRowAndKeepsItalics()
{
    auto doc = makeDocument({{"One", "1"}, {"Two", "2"}, {"Three", "3"}});
    SectionListBox& list = *doc->topicsList;
    // The three rows cover three cases: row 0 has never been touched, row 1 is italic, and row 2
    // was explicitly set to upright. A row with a font of its own could miss a change of the
    // list's font.
    list.setCellItalic(1, true);
    list.setCellItalic(2, false);
    list.setListFont(QStringLiteral("DejaVu Serif"), 17);
    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = list.model()->index(row, 0);
        const QVariant own = index.data(Qt::FontRole);
        // A row without a font of its own is drawn in the list's font, so that is the one to
        // compare.
        const QFont shown = own.isValid() ? own.value<QFont>() : list.font();
        QCOMPARE(shown.pointSize(), 17);
        QCOMPARE(shown.family(), list.font().family());
        QCOMPARE(shown.italic(), row == 1);
        QCOMPARE(list.CellItalic(row), row == 1);
    }
}

void WindowTest::menusEnableByState()
{
    MenuBar* bar = testMenuBar();
    auto doc = makeDocument({{"A", "a"}});
    // Called just to disable the items, so that whatever is enabled afterwards was enabled by
    // EnableMenuItems.
    enabledItems(bar);
    doc->EnableMenuItems();
    // One unchanged section in a document that was never saved: there is nothing to save or to go
    // back to, and one section can't be removed, merged or rearranged.
    QCOMPARE(enabledItems(bar), QStringLiteral("FileClose AddSection RenameSection"));

    auto two = makeDocument({{"A", "a"}, {"B", "b"}}, -1);
    // With a file path and a change, saving and reverting become possible. Two sections allow
    // merging and rearranging, but with no row selected there is still nothing to remove or
    // rename.
    two->document = QStringLiteral("/tmp/two.qll");
    two->textHasChanged(true);
    two->EnableMenuItems();
    QCOMPARE(enabledItems(bar),
             QStringLiteral("FileSave FileClose FileRevert AddSection "
                            "UtilitiesMergeSections UtilitiesRearrangeSections"));
    two->selectRow(0);
    two->EnableMenuItems();
    QVERIFY(enabledItems(bar).contains(QStringLiteral("RemoveSection")));
}

void WindowTest::commandsRouteToTheWindow()
{
    testMenuBar();
    auto doc = makeDocument({{"A", "a"}});
    // The name is found whatever its case. The result is false although the command was carried
    // out, so it can't be used to tell whether a command was known; the number of sections shows
    // that.
    QVERIFY(!doc->HandleMenuCommand(QStringLiteral("addsection"), 0)); // handled, passes on
    QCOMPARE(sectionNames(*doc), QStringList({"A", "Untitled"}));
    QVERIFY(!doc->HandleMenuCommand(QStringLiteral("NoSuchItem"), 0)); // on to the application
    QCOMPARE(doc->ubound(), 2);
}

QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
