/*
 * Checks the menu bar against the table of rows it should hold, along with item lookup, the lists
 * that grow and shrink, and the sending of commands to a target. All tests share the one bar that
 * Menu() returns, so a test that adds entries or sets a target has to undo this before it ends.
 */
#include "app/Menu.h"
#include "framework/MenuTarget.h"

#include <QApplication>
#include <QMenu>
#include <QSet>
#include <QTest>

namespace {

// Direct children only, in the order they are shown.
QStringList captions(MenuItem* parent)
{
    QStringList result;
    for (MenuItem* child : parent->childItems())
        result << child->Caption();
    return result;
}

class RecordingTarget : public MenuTarget
{
};

} // namespace

class MenuBarTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Menu(); }

    void theSixMenusInOrder()
    {
        QStringList titles;
        for (MenuItem* menu : Menu()->menus())
            titles << menu->Caption();
        QCOMPARE(titles,
                 QStringList({"File", "Edit", "Section Tools", "Utilities", "Window", "Help"}));
    }

    void everyRowIsInTheBarWithItsCaptionAndShortcut()
    {
        const QList<MenuRow> rows = menuBarRows();
        QSet<QString> shortcuts;
        for (const MenuRow& row : rows) {
            // Rows with an index belong to a group that shares one name, so name and index are
            // both needed to find them; a negative index marks an item with a name to itself.
            MenuItem* item =
                row.index >= 0 ? Menu()->Lookup(row.name, row.index) : Menu()->Lookup(row.name);
            QVERIFY2(item, qPrintable(row.name));
            // "-" marks a separator, whose text is not compared.
            if (row.caption != "-")
                QCOMPARE(item->text(), row.caption);
            QCOMPARE(item->ShortcutText(), row.shortcut);
            if (!row.shortcut.isEmpty()) {
                // Two rows with the same shortcut would compete for one key press, so each may be
                // used once and must also convert to a real key sequence.
                QVERIFY2(!shortcuts.contains(row.shortcut), qPrintable(row.shortcut));
                shortcuts.insert(row.shortcut);
                QVERIFY(!MenuBar::keySequence(row.shortcut).isEmpty());
            }
        }
        // Keeps the loop above from passing merely because the table came back short or empty.
        QVERIFY(rows.size() > 100);
    }

    void accessorsFindItemsAndGroupMembers()
    {
        QCOMPARE(FileNew()->Caption(), QString("New..."));
        // Group members count from 0, so index 2 is the third case command.
        QCOMPARE(Menu()->Lookup("CaseItem", 2)->Caption(), QString("Wordcase"));
        QCOMPARE(Menu()->Lookup("ParagraphItem", 3)->Caption(), QString("Reverse Sort"));
        QCOMPARE(windowMenuItem(0)->Caption(), QString("No Windows Open"));
        QCOMPARE(filePreferences()->kind(), MenuItem::Kind::Preferences);
        QCOMPARE(AppleAbout()->kind(), MenuItem::Kind::About);
        QCOMPARE(Menu()->Lookup("FileQuit")->kind(), MenuItem::Kind::Quit);
        QVERIFY(Menu()->Lookup("FileQuit")->AutoEnable());
        QVERIFY(!FileNew()->AutoEnable());
        // Without recent files there is no entry 1, and the lookup gives null.
        QVERIFY(!RecentMenuItem(1));
    }

    void submenusInTheirOrder()
    {
        QCOMPARE(captions(FileImport()), QStringList({"Folder...", "File..."}));
        QCOMPARE(captions(Menu()->Lookup("FileExport")), QStringList({"as Text...", "as HTML..."}));
        QCOMPARE(captions(Menu()->Lookup("UtilitiesCase")),
                 QStringList({"Uppercase", "Lowercase", "Wordcase", "Sentencecase"}));
        QCOMPARE(captions(FileOpenRecent()), QStringList({"No Recent Items"}));
    }

    // Entries made after the earlier ones were closed number from 1 again.
    void listEntriesNumberFromOne()
    {
        // Index 0 is taken by the fixed "No Windows Open" row, so entries that are made start at
        // 1.
        MenuItem* first = newwindowMenuItem();
        MenuItem* second = newwindowMenuItem();
        QCOMPARE(first->Index(), 1);
        QCOMPARE(second->Index(), 2);
        QVERIFY(!second->AutoEnable());
        QCOMPARE(windowMenuItem(2), second);
        second->Close();
        first->Close();
        MenuItem* again = newwindowMenuItem();
        QCOMPARE(again->Index(), 1);
        // Leaves the shared bar as this test found it.
        again->Close();
    }

    void namesMatchWithoutCase()
    {
        RecordingTarget target;
        int reached = 0;
        // Registered with a small first letter, while the item's own name is used to send the
        // command; the handler is reached all the same.
        target.AddMenuHandler("helpEmailBugReport", [&] {
            ++reached;
            return true;
        });
        Menu()->setApplicationTarget(&target);
        QVERIFY(Menu()->dispatch(HelpEmailBugReport()->Name()));
        QCOMPARE(reached, 1);
        // The target lives only in this function, while the bar outlives it and must not keep its
        // address.
        Menu()->setApplicationTarget(nullptr);
    }
};

QTEST_MAIN(MenuBarTest)
#include "MenuBarTest.moc"
