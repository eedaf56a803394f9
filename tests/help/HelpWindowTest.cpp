/*
 * Drives a real help window over the example folder: the topics list, the page viewer, the search
 * field, the status line and the split bar. Before each test, init installs hooks that record
 * messages and beeps, then builds a window and has it scan the folder, so tests start with
 * "Welcome" selected. Most checks read the widgets after calling the window's handlers directly or
 * sending mouse events. The folder is written once and shared, so tests must leave it unchanged.
 */
#include "HelpFolder.h"

#include "app/GlobalsModule.h"
#include "framework/Seams.h"
#include "help/helpSplitBar.h"
#include "help/helpWindowWeb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <memory>

namespace {

// Gives the rows as a user would see them: children appear, set in by two blanks, only under an
// expanded row. It goes one level down, which is as deep as the list is expected to nest.
QStringList visibleTexts(QTreeWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        texts << row->text(0);
        if (row->isExpanded()) {
            for (int c = 0; c < row->childCount(); ++c)
                texts << QStringLiteral("  ") + row->child(c)->text(0);
        }
    }
    return texts;
}

QString selectedText(QTreeWidget* list)
{
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

// The codes used below are 29 to open a folder, 30 to move up and 31 to move down.
QString arrow(int code)
{
    return QString(QChar(code));
}

} // namespace

class HelpWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<helpWindowWeb> m_window;
    QStringList m_messages;
    int m_beeps = 0;
    std::unique_ptr<Seams::ScopedHooks> m_hooks;

    // Searches child rows too, but returns null when nothing matches. A topic inside a folder may
    // not be found until the folder has been opened, so callers ask for the folder's row first.
    QTreeWidgetItem* row(const QString& text)
    {
        const auto found =
            m_window->topicsList->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

private slots:
    void initTestCase() { writeExampleFolder(m_dir.path()); }

    void init()
    {
        m_messages.clear();
        m_beeps = 0;
        Seams::Hooks hooks;
        // The hook stands in for the message box, so a failed search is recorded and the test does
        // not wait for an answer.
        hooks.message = [this](QWidget*, const Seams::MessageSpec& spec) {
            m_messages << spec.text;
            return 0;
        };
        hooks.beep = [this] { ++m_beeps; };
        m_hooks = std::make_unique<Seams::ScopedHooks>(hooks);
        m_window = std::make_unique<helpWindowWeb>();
        m_window->helpShow(m_dir.path());
    }

    void cleanup()
    {
        // The window goes before the hooks, so whatever it does while being destroyed still meets
        // them.
        m_window.reset();
        m_hooks.reset();
    }

    void listShowsTopLevelTopicsAndOpensFolders()
    {
        QTreeWidget* list = m_window->topicsList;
        QCOMPARE(visibleTexts(list), (QStringList{"Welcome", "Editing", "Printing", "Index"}));
        QCOMPARE(selectedText(list), QStringLiteral("Welcome"));
        QVERIFY(m_window->hViewer->source().toLocalFile().endsWith("a-intro.html"));
        row("Editing")->setExpanded(true);
        QCOMPARE(visibleTexts(list), (QStringList{"Welcome", "Editing", "  Sections", "  Styles",
                                                  "Printing", "Index"}));
        // Closing and opening again must not add the children a second time; the count stays at 2.
        row("Editing")->setExpanded(false);
        row("Editing")->setExpanded(true);
        QCOMPARE(row("Editing")->childCount(), 2);
    }

    void laterShowsKeepTheIndex()
    {
        QTemporaryDir other;
        writePage(other.path(), QStringLiteral("o.html"), QStringLiteral("Other"));
        // The index is built by the first show only. The second folder has one page, so a rescan
        // would leave one row instead of 4.
        m_window->helpShow(other.path());
        QCOMPARE(m_window->topicsList->topLevelItemCount(), 4);
    }

    void missingOrFileFolderLeavesWindowEmpty()
    {
        helpWindowWeb window;
        // The path names an existing page, not a folder, so nothing is scanned and the window
        // stays uninitialised.
        window.helpShow(m_dir.path() + QStringLiteral("/z.html"));
        QVERIFY(!window.helpInited());
        QCOMPARE(window.topicsList->topLevelItemCount(), 0);
    }

    void arrowKeysMoveWrapAndOpen()
    {
        QTreeWidget* list = m_window->topicsList;
        // Up from the first row wraps to "Index", and down from there wraps back to "Welcome". The
        // next down reaches "Editing", 29 opens it, and a further down enters its first child.
        QVERIFY(m_window->Event_KeyDown(arrow(30)));
        QCOMPARE(selectedText(list), QStringLiteral("Index"));
        QVERIFY(m_window->Event_KeyDown(arrow(31)));
        QCOMPARE(selectedText(list), QStringLiteral("Welcome"));
        QVERIFY(m_window->Event_KeyDown(arrow(31)));
        QVERIFY(m_window->Event_KeyDown(arrow(29)));
        QVERIFY(row("Editing")->isExpanded());
        QVERIFY(m_window->Event_KeyDown(arrow(31)));
        QCOMPARE(selectedText(list), QStringLiteral("Sections"));
        QVERIFY(m_window->hViewer->source().toLocalFile().endsWith("c-guide/b.html"));
        // With a topic selected, an ordinary key is passed on (false). With none, the window takes
        // it (true).
        QVERIFY(!m_window->Event_KeyDown(QStringLiteral("a")));
        list->clearSelection();
        // Qt keeps the current item apart from the selection, so both are cleared.
        list->setCurrentItem(nullptr);
        QVERIFY(m_window->Event_KeyDown(QStringLiteral("a")));
    }

    void searchGoesOnFromTheSelectionAndWraps()
    {
        QTreeWidget* list = m_window->topicsList;
        // "Margin" occurs in "Sections" and "Index" only. From "Printing" the search meets "Index"
        // first, then wraps round to "Sections", opening its closed folder, then returns to
        // "Index". The capitals show that case is ignored.
        list->setCurrentItem(row("Printing"));
        m_window->findEdit->setText(QStringLiteral("MARGIN"));
        m_window->findButton_Action();
        QCOMPARE(selectedText(list), QStringLiteral("Index"));
        QCOMPARE(m_window->findButton->text(), QStringLiteral("Find Next"));
        m_window->findButton_Action();
        QCOMPARE(selectedText(list), QStringLiteral("Sections"));
        QVERIFY(row("Editing")->isExpanded());
        QVERIFY(m_window->hViewer->source().toLocalFile().endsWith("c-guide/b.html"));
        m_window->findButton_Action();
        QCOMPARE(selectedText(list), QStringLiteral("Index"));
        QVERIFY(m_messages.isEmpty());

        m_window->findEdit->setText(QStringLiteral("nowhere"));
        // Editing the search text turns the button back to "Find", since the next press starts a
        // new search.
        QCOMPARE(m_window->findButton->text(), QStringLiteral("Find"));
        m_window->findButton_Action();
        // A failed search beeps once, shows one message and leaves the selection where it was.
        QCOMPARE(m_beeps, 1);
        QCOMPARE(m_messages,
                 QStringList(QStringLiteral(
                     "Sorry, I couldn't find \u2018nowhere\u2019 anywhere in the help files.")));
        QCOMPARE(m_window->findButton->text(), QStringLiteral("Find"));
        QCOMPARE(selectedText(list), QStringLiteral("Index"));
        m_window->findEdit->clear();
        QVERIFY(!m_window->findButton->isEnabled());
    }

    void followedLinkSelectsItsTopic()
    {
        // Changing the viewer's source directly does what a followed link does: the list must
        // catch up and open the folder that holds the page.
        m_window->hViewer->setSource(
            QUrl::fromLocalFile(m_dir.path() + QStringLiteral("/c-guide/c.html")));
        QCOMPARE(selectedText(m_window->topicsList), QStringLiteral("Styles"));
        QVERIFY(row("Editing")->isExpanded());
    }

    void statusNamesTheLinkedFile_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        // The shown name is what follows the last slash, with %20 turned into a blank and other
        // escapes left alone. An address without a slash shows nothing.
        QTest::newRow("escaped blank") << "file:///Manual/Page%20One.html"
                                       << "Go to file \"Page One.html";
        QTest::newRow("other escapes stay") << "file:///a/b%2Cc.html"
                                            << "Go to file \"b%2Cc.html";
        QTest::newRow("no slash") << "page.html"
                                  << "";
        QTest::newRow("ends in slash") << "http://host/"
                                       << "Go to file \"";
    }

    void statusNamesTheLinkedFile()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        m_window->hViewer_StatusChanged(address);
        QCOMPARE(m_window->status->text(), shown);
    }

    void closingOnlyHides()
    {
        m_window->show();
        // An ordinary close is refused but hides the window, so it can be shown again. Only when
        // gQuitting is set does close succeed.
        QVERIFY(!m_window->close());
        QVERIFY(!m_window->isVisible());
        GlobalsModule::gQuitting = true;
        m_window->show();
        QVERIFY(m_window->close());
        // The flag is global and would change how later windows close, so it is put back.
        GlobalsModule::gQuitting = false;
    }

    void splitterKeepsItsLimits_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("pointerX");
        QTest::addColumn<int>("barX");
        // The bar stops 100 from the left and 300 from the right edge: at width 600 it reaches 600
        // - 300 = 300, and at 400 both limits meet at 100.
        QTest::newRow("left limit") << 600 << 40 << 100;
        QTest::newRow("right limit") << 600 << 590 << 300;
        QTest::newRow("inside") << 600 << 220 << 220;
        QTest::newRow("narrowest window") << 400 << 250 << 100;
    }

    void splitterKeepsItsLimits()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, pointerX);
        QFETCH(int, barX);
        m_window->resize(windowWidth, 400);
        helpSplitBar* bar = m_window->moveBar;
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 100));
        // The event is built by hand so that it carries the left button as held. Its position is
        // relative to the bar: for pointer 220 and a bar at 154 that is 66.
        QMouseEvent move(QEvent::MouseMove, QPointF(pointerX - bar->x(), 100), QPointF(),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        // By now the bar has moved to barX, so the release point is measured from there.
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(pointerX - barX, 100));
        QCOMPARE(bar->x(), barX);
        // The layout leaves 15 on either side of the bar and at the window's edges. For bar 220 in
        // a window of 600, the list is 205 wide and the page runs from 235 for 350, ending at 585.
        QCOMPARE(m_window->topicsList->width(), barX - 15);
        QCOMPARE(m_window->Label[0]->width(), barX - 15);
        QCOMPARE(m_window->hViewer->x(), barX + 15);
        QCOMPARE(m_window->hViewer->width(), windowWidth - barX - 30);
        QCOMPARE(m_window->status->x(), barX + 15);
        QCOMPARE(m_window->status->width(), windowWidth - barX - 30);
    }

    void releaseWithoutDragLaysOutAtTheStoredColumn()
    {
        // A click without a move lays out from the stored column, 154: the list is 154 - 15 = 139
        // wide and the page starts at 154 + 15 = 169.
        QTest::mouseClick(m_window->moveBar, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(m_window->topicsList->width(), 139);
        QCOMPARE(m_window->hViewer->geometry().left(), 169);
        // QRect::right() is one less than the true edge, hence the + 1.
        QCOMPARE(m_window->hViewer->geometry().right() + 1, 585);
    }

    // The page and the search field take a resize; the list keeps its width.
    void resizingFollowsTheLockedEdges()
    {
        const QRect page = m_window->hViewer->geometry();
        const QRect list = m_window->topicsList->geometry();
        // The button keeps its distance from the right edge, so the search field beside it takes
        // up the whole extra width.
        const int findRight = m_window->width() - m_window->findButton->geometry().right();
        const int findEdit = m_window->findEdit->width();
        m_window->resize(m_window->width() + 100, m_window->height() + 50);
        QCOMPARE(m_window->hViewer->geometry(), page.adjusted(0, 0, 100, 50));
        QCOMPARE(m_window->topicsList->geometry(), list.adjusted(0, 0, 0, 50));
        QCOMPARE(m_window->width() - m_window->findButton->geometry().right(), findRight);
        QCOMPARE(m_window->findEdit->width(), findEdit + 100);
        QCOMPARE(m_window->moveBar->x(), 154);
    }
};

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
