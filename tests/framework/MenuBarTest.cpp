/*
 * Builds a MenuBar from a small table of rows and drives it as a user would, by triggering items,
 * opening menus and pressing keys, then checks which target answered. A command goes to the
 * focused control, then the front window, then the application, until a handler returns true. An
 * enabling pass over the same targets settles which items are usable before a menu opens or a
 * shortcut runs. init() gives every test a new current bar and an empty application target, and
 * cleanup() takes the bar down and waits for the window list to empty. The front window comes from
 * WindowList, whose order is tested here too.
 */
#include "framework/MenuBar.h"
#include "framework/ItemMenu.h"
#include "framework/MenuTarget.h"
#include "framework/WindowList.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTextEdit>

namespace {

// A window or control that answers commands and records what it was asked.
class TargetWindow : public QMainWindow, public MenuTarget
{
public:
    QStringList enabled;  // items its enabling event enables
    QStringList disabled; // and those it disables
    int enablingRuns = 0;

    // Looks the names up in the current bar at each pass, so a test may change the lists between
    // passes. A name the bar lacks is skipped, and the disabling comes last, so a name in both
    // lists ends disabled.
    void EnableMenuItems() override
    {
        ++enablingRuns;
        for (const QString& name : enabled)
            if (MenuItem* item = MenuBar::current()->Lookup(name))
                item->setEnabled(true);
        for (const QString& name : disabled)
            if (MenuItem* item = MenuBar::current()->Lookup(name))
                item->setEnabled(false);
    }
};

// A text field that is also a target: a test can give it handlers, and it has the field's own
// editing to fall back on when they decline.
class TargetEdit : public QTextEdit, public MenuTarget
{
};

// The target asked last. It is no widget, so it answers whether or not a window is in front. Names
// put in its list must exist in the current bar, as the item found is used directly.
class AppTarget : public MenuTarget
{
public:
    QStringList enabled;
    void EnableMenuItems() override
    {
        for (const QString& name : enabled)
            MenuBar::current()->Lookup(name)->setEnabled(true);
    }
};

// A row gives the parent's name, the item's own name, its caption, and then optionally the
// shortcut, auto-enabling, group index, kind and whether it can be checked. An empty parent makes
// a top-level menu. A row may also name an ordinary item as its parent, as RecentMenuItem does
// with FileOpenRecent, and that item then gets a submenu. Rows sharing a name, such as the three
// CaseItem ones, form a group told apart by index; -1 stands for an item outside any group.
QList<MenuRow> table()
{
    using K = MenuItem::Kind;
    return {
        {"", "FileMenu", "File"},
        {"FileMenu", "FileNew", "New...", "Cmd+N"},
        {"FileMenu", "FileSave", "Save", "Cmd+S"},
        {"FileMenu", "FileOpenRecent", "Open Recent"},
        {"FileOpenRecent", "RecentMenuItem", "No Recent Items", "", false, 0},
        {"FileMenu", "Sep1", "-"},
        {"FileMenu", "FileImport", "Import"},
        {"FileImport", "ImportFolder", "Folder..."},
        {"FileImport", "ImportFile", "File..."},
        {"FileMenu", "filePreferences", "Preferences...", "Cmd+,", false, -1, K::Preferences},
        {"", "EditMenu", "Edit"},
        {"EditMenu", "EditSelectAll", "Select All", "Cmd+A", true},
        {"EditMenu", "ShowRuler", "Ruler", "", true, -1, K::Plain, true},
        {"EditMenu", "EditCase", "Case"},
        {"EditCase", "CaseItem", "Uppercase", "", false, 0},
        {"EditCase", "CaseItem", "Lowercase", "", false, 1},
        {"EditCase", "CaseItem", "Wordcase", "", false, 2},
        {"EditMenu", "EditAfterCase", "After"},
    };
}

} // namespace

// Qt Test runs the slots in the order they are declared, with init() before and cleanup() after
// each one.
class MenuBarTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<MenuBar> bar;
    // A member and not a local of init(), since the bar is given its address and asks it
    // throughout the test.
    AppTarget app;

private slots:
    void init()
    {
        bar = std::make_unique<MenuBar>();
        bar->build(table());
        MenuBar::setCurrent(bar.get());
        // Handlers of the test before captured that test's local variables by reference, so they
        // must go before anything is dispatched again. Assigning a new value keeps the address the
        // same.
        app = AppTarget();
        bar->setApplicationTarget(&app);
    }

    void cleanup()
    {
        bar.reset();
        // The windows of a test are its locals and are gone by now. One still listed would be the
        // front window of the next test and take its commands.
        QTRY_COMPARE(WindowList::instance().count(), 0);
    }

    // First of all tests: the window list does not exist yet.
    void windowsShownBeforeTheListExistJoinIt()
    {
        // Shown before the first call of instance() in this test, so the list has to find a window
        // that is already visible. The test must stay first because cleanup() calls instance()
        // itself.
        QMainWindow early;
        early.show();
        QCOMPARE(WindowList::instance().front(), &early);
    }

    void buildsMenusSubmenusAndAttributes()
    {
        QCOMPARE(bar->menus().size(), 2);
        // Look-ups ignore case: the table spells this name FileMenu.
        MenuItem* file = bar->Lookup("FILEMENU");
        QVERIFY(file && file->submenu());
        // New, Save, Open Recent, the separator, Import and Preferences make six; the rows under
        // Open Recent and Import count in their own submenus.
        QCOMPARE(file->submenu()->actions().size(), 6);
        QVERIFY(bar->Lookup("sep1")->isSeparator());
        QVERIFY(bar->Lookup("sep1")->text().isEmpty()); // or the menu draws it beside the line
        QCOMPARE(bar->Lookup("ImportFile")->parentItem(), bar->Lookup("FileImport"));
        QVERIFY(file->childItems().contains(bar->Lookup("FileImport")));
        QCOMPARE(bar->Lookup("FileImport")->submenu()->actions().first()->text(),
                 QStringLiteral("Folder..."));
        QVERIFY(bar->Lookup("ShowRuler")->isCheckable());
        QVERIFY(bar->Lookup("EditSelectAll")->AutoEnable());
        QCOMPARE(bar->Lookup("filePreferences")->kind(), MenuItem::Kind::Preferences);
        QCOMPARE(bar->Lookup("CaseItem", 2)->text(), QStringLiteral("Wordcase"));
        // A look-up without an index finds member 0 of a group; an index no member has, like 7
        // below, gives null rather than a neighbour.
        QCOMPARE(bar->Lookup("caseitem")->Index(), 0);
        QCOMPARE(bar->Lookup("CaseItem", 7), nullptr);
        QCOMPARE(bar->Lookup("NoSuchItem"), nullptr);
        QCOMPARE(bar->Lookup("FileSave")->shortcut(), QKeySequence("Ctrl+S"));
        // A row whose menu does not exist is refused, not attached elsewhere.
        QTest::ignoreMessage(QtWarningMsg, "MenuBar: no menu named Nowhere for Lost");
        QCOMPARE(bar->Append({"Nowhere", "Lost", "Lost"}), nullptr);
    }

    // Cmd becomes Qt's CTRL, Option becomes ALT and Control becomes META, so a Mac shortcut
    // written with Control does not collide with the one written with Cmd.
    void shortcutTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("expected");
        QTest::newRow("command") << "Cmd+N" << QKeySequence(Qt::CTRL | Qt::Key_N);
        QTest::newRow("command shift")
            << "Cmd+Shift+O" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O);
        QTest::newRow("option") << "Cmd+Option+N" << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N);
        QTest::newRow("control is meta") << "Control+K" << QKeySequence(Qt::META | Qt::Key_K);
        QTest::newRow("comma") << "Cmd+," << QKeySequence(Qt::CTRL | Qt::Key_Comma);
        QTest::newRow("question mark") << "Cmd+?" << QKeySequence(Qt::CTRL | Qt::Key_Question);
        QTest::newRow("backquote")
            << "Cmd+Shift+`" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_QuoteLeft);
        QTest::newRow("bracket") << "Cmd+]" << QKeySequence(Qt::CTRL | Qt::Key_BracketRight);
        // The last plus is the key and the one before it the separator, so the text cannot simply
        // be split at every plus.
        QTest::newRow("plus key") << "Cmd++" << QKeySequence(Qt::CTRL | Qt::Key_Plus);
        QTest::newRow("none") << "" << QKeySequence();
    }

    void shortcutTexts()
    {
        QFETCH(QString, text);
        QFETCH(QKeySequence, expected);
        QCOMPARE(MenuBar::keySequence(text), expected);
    }

    // The menu shows every key an item answers, an item of one key as before.
    void aMenuShowsEveryKeyOfAnItem()
    {
        MenuItem* save = bar->Lookup("FileSave");
        save->addShortcutText("F2");
        auto* menu = qobject_cast<ItemMenu*>(bar->Lookup("FileMenu")->submenu());
        QVERIFY(menu);
        QStyleOptionMenuItem option;
        // Starts from a blank option each time, so that no text or width of the item asked before
        // is left in it.
        const auto shown = [menu, &option](const QString& name) {
            option = QStyleOptionMenuItem();
            menu->initStyleOption(&option, MenuBar::current()->Lookup(name));
            return option.text;
        };
        // The expected texts are built from the platform's own name for the modifier, which
        // includes the joining plus, so they hold where it is written differently.
        const QString ctrl = QKeySequence(Qt::CTRL).toString(QKeySequence::NativeText);
        // A tab parts the caption from the keys. This call also fills the option whose width is
        // checked next, so no other item may be asked in between.
        QCOMPARE(shown("FileSave"), "Save\t" + ctrl + "S, F2");
        // Room for both, not only the first.
        QVERIFY(option.reservedShortcutWidth >=
                option.fontMetrics.horizontalAdvance(ctrl + "S, F2"));
        QCOMPARE(shown("FileNew"), "New...\t" + ctrl + "N");
        QCOMPARE(shown("FileOpenRecent"), QStringLiteral("Open Recent"));
    }

    void frontWindowAnswersBeforeTheApplication()
    {
        QStringList calls;
        // Handler names ignore case as well: this one and the window's FILESAVE both answer the
        // item FileSave.
        app.AddMenuHandler("filesave", [&] {
            calls << "app save";
            return true;
        });
        app.AddMenuHandler("FileNew", [&] {
            calls << "app new";
            return true;
        });
        TargetWindow window;
        bar->installOn(&window);
        window.AddMenuHandler("FILESAVE", [&] {
            calls << "window save";
            return true;
        });
        window.AddMenuHandler("FileNew", [&] {
            calls << "window declines new";
            return false;
        });

        // No window in front: only the application answers.
        bar->Lookup("FileSave")->trigger();
        window.show();
        QCOMPARE(WindowList::instance().front(), &window);
        bar->Lookup("FileSave")->trigger();
        bar->Lookup("FileNew")->trigger();
        // The first Save came before the window was shown and went to the application. The second
        // stopped at the window, which returned true. New was declined by the window, so it went
        // on to the application.
        QCOMPARE(calls, QStringList({"app save", "window save", "window declines new", "app new"}));
        // With no handler for the name anywhere, dispatch reports that nobody took the command.
        QVERIFY(!bar->dispatch("Unknown"));
    }

    void focusedControlIsAskedFirstAndGroupsGetTheirIndex()
    {
        TargetWindow window;
        bar->installOn(&window);
        auto* edit = new TargetEdit;
        window.setCentralWidget(edit);
        QList<int> caseCalls;
        QStringList calls;
        edit->AddMenuHandler("EditSelectAll", [&] {
            calls << "edit";
            return false;
        });
        window.AddMenuHandler("EditSelectAll", [&] {
            calls << "window";
            return true;
        });
        // One handler serves the whole group and is told the index of the member chosen, so
        // triggering members 2 and 0 records 2, then 0.
        window.AddMenuHandler("CaseItem", [&](int index) {
            caseCalls << index;
            return true;
        });
        window.show();
        edit->setFocus();
        // The focused edit, its window and the application.
        QCOMPARE(bar->targets().size(), 3);
        bar->Lookup("EditSelectAll")->trigger();
        bar->Lookup("CaseItem", 2)->trigger();
        bar->Lookup("CaseItem", 0)->trigger();
        QCOMPARE(calls, QStringList({"edit", "window"}));
        QCOMPARE(caseCalls, QList<int>({2, 0}));
    }

    void enablingRunsBeforeAMenuOpens()
    {
        TargetWindow window;
        bar->installOn(&window);
        window.enabled = {"FileSave", "ImportFile"};
        app.enabled = {"FileNew"};
        window.show();
        // This item and the next are put in the opposite state to the one expected, so the checks
        // below pass only if the enabling pass really changed them.
        bar->Lookup("ShowRuler")->setEnabled(false);
        bar->Lookup("filePreferences")->setEnabled(true);

        QMenu* file = bar->Lookup("FileMenu")->submenu();
        file->popup(QPoint(0, 0));
        QVERIFY(window.enablingRuns >= 1);
        file->hide();

        QVERIFY(bar->Lookup("FileSave")->isEnabled());
        QVERIFY(bar->Lookup("FileNew")->isEnabled());
        // This item is in the Edit menu though only File was opened: a pass settles the whole bar,
        // not just the menu about to show.
        QVERIFY(bar->Lookup("ShowRuler")->isEnabled());        // auto-enabled
        QVERIFY(!bar->Lookup("filePreferences")->isEnabled()); // reset, nobody enabled it
        QVERIFY(bar->Lookup("FileImport")->isEnabled());       // holds an enabled item
        QVERIFY(!bar->Lookup("ImportFolder")->isEnabled());
        QVERIFY(!bar->Lookup("FileOpenRecent")->isEnabled()); // only a disabled template
        QVERIFY(bar->Lookup("FileMenu")->isEnabled());        // menu titles stay usable
    }

    void shortcutRunsEnablingFirstAndBeatsTheFocusedControl()
    {
        TargetWindow window;
        bar->installOn(&window);
        auto* edit = new QTextEdit;
        edit->setPlainText("some text");
        window.setCentralWidget(edit);
        int saves = 0;
        int selectAlls = 0;
        // The comparison is true after every increment, so the handler counts the call and takes
        // the command in one expression.
        window.AddMenuHandler("FileSave", [&] { return ++saves > 0; });
        window.AddMenuHandler("EditSelectAll", [&] { return ++selectAlls > 0; });
        window.show();
        // Shortcuts go to the active window, so no key may be sent before the window has become
        // it.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();

        // Disabled at the last pass, enabled by the pass the key itself runs.
        bar->Lookup("FileSave")->setEnabled(false);
        window.enabled = {"FileSave"};
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(saves, 1);

        // The text field's own Select All gives way to the menu command.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // Nothing had to list this item in enabled, since its row asks for auto-enabling. The
        // empty selection shows that the edit did not handle the key as well.
        QCOMPARE(selectAlls, 1);
        QVERIFY(!edit->textCursor().hasSelection());

        // An item its enabling leaves disabled does not run, and the control
        // does not act on the key by itself either.
        window.enabled.clear();
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(saves, 1);
        QVERIFY(!bar->Lookup("FileSave")->isEnabled());
        // Leaving an auto-enabled item out of the enabled list would not keep it off; the window
        // has to disable it during the pass.
        window.disabled = {"EditSelectAll"};
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selectAlls, 1);
        QVERIFY(!edit->textCursor().hasSelection());

        // Keys that are no menu shortcut still reach the control.
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit, "!");
        // The cursor stood at the start of the text. Had Ctrl+End not reached the edit, the result
        // would be "!some text".
        QCOMPARE(edit->toPlainText(), QStringLiteral("some text!"));
    }

    void shortcutsReachTheActiveHostOnly()
    {
        TargetWindow one;
        TargetWindow two;
        bar->installOn(&one);
        bar->installOn(&two);
        QStringList saves;
        one.AddMenuHandler("FileSave", [&] {
            saves << "one";
            return true;
        });
        two.AddMenuHandler("FileSave", [&] {
            saves << "two";
            return true;
        });
        // Both windows could answer, so only the choice of the active one decides who saves.
        one.enabled = two.enabled = {"FileSave"};
        one.show();
        two.show();
        for (TargetWindow* window : {&two, &one}) {
            WindowList::instance().bringToFront(window);
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        }
        QCOMPARE(saves, QStringList({"two", "one"}));

        // A window without the bar does not run the menu's shortcuts.
        QMainWindow other;
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::keyClick(&other, Qt::Key_S, Qt::ControlModifier);
        // The front window carries no bar, and the key must not fall through to the two windows
        // that do.
        QCOMPARE(saves.size(), 2);
    }

    void focusedTextControlsAnswerTheEditCommands()
    {
        // A second build adds to the bar init() made: these rows join the existing Edit menu, and
        // Select All from the first table is still found below.
        bar->build({{"EditMenu", "EditUndo", "Undo", "Cmd+Z"},
                    {"EditMenu", "EditCut", "Cut", "Cmd+X"},
                    {"EditMenu", "EditCopy", "Copy", "Cmd+C"},
                    {"EditMenu", "EditPaste", "Paste", "Cmd+V"},
                    {"EditMenu", "EditClear", "Clear"}});
        TargetWindow window;
        bar->installOn(&window);
        auto* edit = new TargetEdit;
        window.setCentralWidget(edit);
        QStringList bookkeeping;
        edit->AddMenuHandler("EditCopy", [&] {
            bookkeeping << "copy";
            return false; // the field still copies
        });
        window.show();
        edit->setFocus();
        // Runs a new pass before reading the state, so each answer reflects the selection,
        // clipboard and focus of that moment.
        const auto enabled = [&](const char* name) {
            bar->EnableMenuItems();
            return bar->Lookup(name)->isEnabled();
        };

        edit->setPlainText("one two");
        // With auto-enabling on, the item would be enabled whatever the field held, and the check
        // that it turns off once all is selected could not hold.
        bar->Lookup("EditSelectAll")->setAutoEnable(false); // as in the program's menu
        QVERIFY(!enabled("EditCopy"));
        QVERIFY(enabled("EditSelectAll"));
        bar->Lookup("EditSelectAll")->trigger();
        QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("one two"));
        QVERIFY(!enabled("EditSelectAll")); // nothing is left to select
        QVERIFY(enabled("EditCut") && enabled("EditClear"));

        // Emptied first, so that the text found afterwards can only come from this Copy. The
        // handler declines, which lets the field's own copy run after it.
        QApplication::clipboard()->clear();
        bar->Lookup("EditCopy")->trigger();
        QCOMPARE(bookkeeping, QStringList({"copy"}));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("one two"));
        QVERIFY(enabled("EditPaste"));

        bar->Lookup("EditClear")->trigger();
        QCOMPARE(edit->toPlainText(), QString());
        QVERIFY(!enabled("EditUndo")); // the program's own undo decides
        QVERIFY(!bar->dispatch("EditUndo"));
        // Undoing on the field itself brings the text back, so Clear was an ordinary undoable edit
        // and not a reset of the document.
        edit->undo();
        QCOMPARE(edit->toPlainText(), QStringLiteral("one two"));

        // A read-only field copies but does not change.
        edit->setReadOnly(true);
        edit->selectAll();
        QVERIFY(enabled("EditCopy"));
        QVERIFY(!enabled("EditCut"));
        QVERIFY(!enabled("EditPaste"));

        // A handler that takes the command keeps the field out of it.
        edit->setReadOnly(false);
        window.AddMenuHandler("EditPaste", [] { return true; });
        bar->Lookup("EditPaste")->trigger();
        QCOMPARE(edit->toPlainText(), QStringLiteral("one two"));

        // A plain QLineEdit is no MenuTarget, yet its state decides Select All too: the field only
        // needs the focus. The window owns it as its parent.
        auto* line = new QLineEdit(QStringLiteral("abc"), &window);
        line->show();
        line->setFocus();
        QVERIFY(enabled("EditSelectAll"));
        line->selectAll();
        QVERIFY(!enabled("EditSelectAll"));
    }

    // Many members join a group in one step, in order, before what follows it.
    void severalMembersJoinAGroupAtOnce()
    {
        const QList<MenuItem*> made = bar->InstallClones("CaseItem", {"One", "Two", "Three"});
        QCOMPARE(made.size(), 3);
        const QList<QAction*> actions = bar->Lookup("EditCase")->submenu()->actions();
        for (int k = 0; k < 3; ++k) {
            // The table already has members 0 to 2, so the new ones get 3, 4 and 5. Position and
            // index agree because this submenu holds nothing but the group.
            QCOMPARE(made[k]->Index(), 3 + k);
            QCOMPARE(actions.indexOf(made[k]), 3 + k);
            QCOMPARE(bar->Lookup("CaseItem", 3 + k), made[k]);
        }
        // An unknown group gives an empty list; the single InstallClone gives null.
        QVERIFY(bar->InstallClones("NoSuchGroup", {"x"}).isEmpty());
    }

    void groupMembersAreInstalledAndClosed()
    {
        MenuItem* recent = bar->Lookup("FileOpenRecent");
        QList<int> chosen;
        app.AddMenuHandler("RecentMenuItem", [&](int i) {
            chosen << i;
            return true;
        });
        for (const char* caption : {"a.qll", "b.qll"})
            bar->InstallClone("RecentMenuItem", caption);
        QCOMPARE(bar->Lookup("RecentMenuItem", 2)->text(), QStringLiteral("b.qll"));
        // The two clones and the table's own member 0, "No Recent Items", which stays in the menu
        // beside them.
        QCOMPARE(recent->submenu()->actions().size(), 3);

        // Clones join their group, before items that follow it.
        MenuItem* upper = bar->InstallClone("CaseItem", "Sentencecase");
        QCOMPARE(upper->Index(), 3);
        const QList<QAction*> caseActions = bar->Lookup("EditCase")->submenu()->actions();
        QCOMPARE(caseActions.indexOf(upper), 3);

        // Closing every entry and rebuilding numbers the entries from 1 again.
        for (MenuItem* member : bar->members("RecentMenuItem"))
            if (member->Index() > 0)
                member->Close();
        QCOMPARE(bar->Lookup("RecentMenuItem", 1), nullptr);
        MenuItem* again = bar->InstallClone("RecentMenuItem", "c.qll");
        // Member 0 was spared by the loop above, so the group still exists to be joined and its
        // next free number is 1.
        QCOMPARE(again->Index(), 1);
        again->setEnabled(true);
        again->trigger();
        QCOMPARE(chosen, QList<int>({1}));
        QCOMPARE(recent->submenu()->actions().size(), 2);
        QCOMPARE(bar->InstallClone("NoSuchGroup", "x"), nullptr);

        // An entry deleted outright is gone from look-ups and its menu alike.
        delete bar->Lookup("CaseItem", 1);
        QCOMPARE(bar->Lookup("CaseItem", 1), nullptr);
        // Sentencecase had made the group four strong. Members 0, 2 and 3 remain, and the gap at 1
        // is not closed by renumbering.
        QCOMPARE(bar->Lookup("EditCase")->childItems().size(), 3);
        // A pass visits the items of the bar, so it would trip over a deleted one still kept
        // somewhere.
        bar->EnableMenuItems();
    }

    void everyHostSharesTheSameItems()
    {
        QMainWindow one;
        QMainWindow two;
        bar->installOn(&one);
        bar->installOn(&two);
        // The very same actions in the same order, not copies, so a change to an item shows in
        // every window at once.
        QCOMPARE(one.menuBar()->actions(), two.menuBar()->actions());
        QCOMPARE(one.menuBar()->actions().first(), bar->Lookup("FileMenu"));
        // A menu added later reaches the windows that already carry the bar.
        bar->Append({"", "HelpMenu", "Help"});
        QCOMPARE(one.menuBar()->actions().size(), 3);
        QCOMPARE(bar->hosts().size(), 2);
        // Closing a menu takes it out of every window's bar, leaving File and Help, and takes its
        // items with it, down to the Case submenu.
        bar->Lookup("EditMenu")->Close();
        QCOMPARE(two.menuBar()->actions().size(), 2);
        QCOMPARE(bar->Lookup("CaseItem", 1), nullptr);
    }

    void windowOrderFollowsActivation()
    {
        QMainWindow one;
        QMainWindow two;
        // A tool window is shown last but does not join the list, so it neither counts nor becomes
        // the front window.
        QWidget palette(nullptr, Qt::Tool);
        one.show();
        two.show();
        palette.show();
        WindowList& list = WindowList::instance();
        // The window shown last comes first.
        QCOMPARE(list.windows(), QList<QWidget*>({&two, &one}));
        list.bringToFront(&one);
        QCOMPARE(list.front(), &one);
        QCOMPARE(list.window(1), &two);
        QCOMPARE(list.frontOf<QMainWindow>(), &one);
        // Hiding is enough to leave the list; the window need not be closed or destroyed. The next
        // one in order moves to the front.
        one.hide();
        QCOMPARE(list.front(), &two);
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.window(5), nullptr);
    }
};

QTEST_MAIN(MenuBarTest)
#include "MenuBarTest.moc"
