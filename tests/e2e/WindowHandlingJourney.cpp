// The windows around the documents as a writer handles them: what follows
// the front document, where palettes and dialogs open, and what the keyboard
// reaches.
#include "E2E.h"

#include "document/TextClass.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "help/helpWindowWeb.h"
#include "scripteditor/ScriptWindow.h"
#include "scripteditor/scriptPalette.h"
#include "stats/StatsDialog.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

namespace {

// Both documents get the same two sections, so a section can be clicked by name in whichever is in
// front.
QString documentPath(const QString& name)
{
    return E2E::writeDocument(name, {{QStringLiteral("Opening"), QStringLiteral("One two three.")},
                                     {QStringLiteral("Middle"), QStringLiteral("Four five.")}});
}

// Compares the title E2E::title() gives, and returns null when no document window has it.
docWindow* documentTitled(const QString& title)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<docWindow*>(widget); window && E2E::title(window) == title)
            return window;
    return nullptr;
}

// Matches subclasses too, as inherits() does. Hidden windows are passed over, so a palette that
// was closed but still exists gives null.
QWidget* shownWindowOf(const QByteArray& className)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits(className) && widget->isVisible())
            return widget;
    return nullptr;
}

// A palette the window manager keeps above the window.
bool floatsOver(const QWidget* palette, const QWidget* window)
{
    // A widget has no window handle until its native window is made, so that is checked before the
    // handle is asked for its transient parent, the window it is kept above.
    return palette->windowType() == Qt::Tool && palette->windowHandle() &&
           palette->windowHandle()->transientParent() == window->windowHandle();
}

// Beside the window or over its edge, whole on its screen.
bool standsBy(const QWidget* palette, const QWidget* window)
{
    const QRect frame = palette->frameGeometry();
    // The document's frame is widened by 10 pixels on each side before the two are compared. With
    // a frame ending at x 699, a palette starting at 705 counts as beside it and one at 720 does
    // not. The palette may not stick out of the document's screen.
    return window->frameGeometry().adjusted(-10, -10, 10, 10).intersects(frame) &&
           window->screen()->availableGeometry().contains(frame);
}

QString placeOf(const QWidget* window)
{
    return QDebug::toString(window->frameGeometry());
}

} // namespace

class WindowHandlingJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine()
    {
        // Behind.qll is named first and Front.qll last, and the tests below count on Front.qll
        // being the one in front.
        return {documentPath(QStringLiteral("Behind.qll")),
                documentPath(QStringLiteral("Front.qll"))};
    }

private slots:
    void init() { E2E::answers() = {}; }

    // Qt Test takes the rows from here and runs the function of the same name, without "_data",
    // once for each.
    void palettesOpenBesideTheDocumentAndFloatOverTheFrontOne_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QByteArray>("palette");
        QTest::newRow("Statistics")
            << QStringList{"Utilities", "Info (Statistics)..."} << QByteArray("StatsDialog");
        QTest::newRow("Check Spelling")
            << QStringList{"Utilities", "Check Spelling..."} << QByteArray("spellingWindow");
        QTest::newRow("Scripts") << QStringList{"Window", "Show Script Palette"}
                                 << QByteArray("scriptPalette");
    }

    // A palette opens beside the document it is opened for, stays above the
    // document in front as the writer turns from one to the other, and opens
    // again where the writer left it.
    void palettesOpenBesideTheDocumentAndFloatOverTheFrontOne()
    {
        QFETCH(QStringList, command);
        QFETCH(QByteArray, palette);
        // Each row starts with Front.qll in front. The rows leave it so, since they turn back to
        // it before they open the palette for the second time.
        QTRY_VERIFY(E2E::frontDocument() && E2E::title(E2E::frontDocument()) == "Front.qll");
        docWindow* front = E2E::frontDocument();
        QVERIFY(E2E::clickSection(front, QStringLiteral("Opening")));
        QVERIFY(E2E::choose(command));
        QWidget* shown = nullptr;
        // The assignment is repeated at each try, so the pointer is set as soon as the palette
        // shows. The inner brackets mark it as meant.
        QTRY_VERIFY((shown = shownWindowOf(palette)));
        QTRY_VERIFY(floatsOver(shown, front));
        QVERIFY2(standsBy(shown, front), qPrintable(placeOf(shown) + " by " + placeOf(front)));

        docWindow* behind = documentTitled(QStringLiteral("Behind.qll"));
        // Clicking in the other document brings it to the front, and the open palette has to
        // change its owner without being opened again.
        QVERIFY(E2E::clickSection(behind, QStringLiteral("Middle")));
        QTRY_VERIFY(floatsOver(shown, behind));

        // A place 30 pixels to the left and 20 down differs from the one the palette opened at, so
        // a palette that merely opened at its first place again would not pass.
        const QPoint left = shown->pos() + QPoint(-30, 20);
        shown->move(left);
        QTRY_COMPARE(shown->pos(), left);
        QVERIFY(shown->close());
        // The palette must be gone from view first, or the search after the next command could
        // find the window that is still closing.
        QTRY_VERIFY(!shownWindowOf(palette));
        QVERIFY(E2E::clickSection(front, QStringLiteral("Opening")));
        QVERIFY(E2E::choose(command));
        QTRY_VERIFY((shown = shownWindowOf(palette)));
        QCOMPARE(shown->pos(), left);
        QVERIFY(shown->close());
    }

    // Info brings back the statistics window the writer minimised.
    void infoRestoresAMinimisedStatisticsWindow()
    {
        QVERIFY(E2E::choose({"Utilities", "Info (Statistics)..."}));
        // isOpen() is asked first, so instance() is not called before there is a window.
        QTRY_VERIFY(StatsDialog::isOpen() && StatsDialog::instance()->isVisible());
        StatsDialog* stats = StatsDialog::instance();
        stats->showMinimized();
        QTRY_VERIFY(stats->isMinimized());
        QVERIFY(E2E::choose({"Utilities", "Info (Statistics)..."}));
        // The pointer is still the one from before, so it is the minimised window itself that must
        // come back, not a second one beside it.
        QTRY_VERIFY(!stats->isMinimized() && stats->isVisible());
        QVERIFY(stats->close());
    }

    // Behind.qll stays closed after this test, so the palette test, which needs both documents,
    // has to come before it.
    void statisticsFollowTheFrontDocumentWhenOneBehindCloses()
    {
        QTRY_VERIFY(E2E::frontDocument() && E2E::title(E2E::frontDocument()) == "Front.qll");
        docWindow* front = E2E::frontDocument();
        QVERIFY(E2E::clickSection(front, QStringLiteral("Opening")));
        QVERIFY(E2E::choose({"Utilities", "Info (Statistics)..."}));
        QTRY_VERIFY(StatsDialog::isOpen() && StatsDialog::instance()->isVisible());
        StatsDialog* stats = StatsDialog::instance();
        QCOMPARE(stats->windowTitle(), QStringLiteral("\"Front.qll\" Statistics"));

        // A QPointer turns null when its object is destroyed, which lets the test wait for the
        // closed window to be really gone before it looks at the statistics.
        QPointer<docWindow> behind;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<docWindow*>(widget); window && window != front)
                behind = window;
        QVERIFY(behind);
        // Its close box: the window in front stays in front.
        QVERIFY(behind->close());

        QTRY_VERIFY(!behind);
        QCOMPARE(stats->windowTitle(), QStringLiteral("\"Front.qll\" Statistics"));
        // The title alone could stay right while the figures were lost, so the list must still
        // have rows.
        QVERIFY(stats->statList->topLevelItemCount() > 0);
        stats->close();
    }

    void rearrangeOpensReadyForTheArrowKeys()
    {
        QString focused;
        // The dialog is worked from inside the menu command, which returns when the dialog has
        // ended. The name of the focused widget is carried out through the reference.
        E2E::answers().dialogs << [&focused](QDialog* dialog) {
            dialog->show();
            // Without an active window there is no focus widget to ask. The name then stays empty,
            // and the comparison after the command fails.
            if (!E2E::waitForActive(dialog))
                return int(QDialog::Rejected);
            QWidget* focus = QApplication::focusWidget();
            focused = focus ? focus->objectName() : QString();
            // Without the mouse: take the first section and move it down.
            for (Qt::Key key : {Qt::Key_Space, Qt::Key_Down})
                if (dialog->isVisible() && QApplication::focusWidget())
                    QTest::keyClick(QApplication::focusWidget(), key);
            if (dialog->isVisible())
                E2E::clickButton(dialog, QStringLiteral("Done"));
            return dialog->result();
        };
        QVERIFY(E2E::choose({"Section Tools", "Rearrange Sections..."}));
        QCOMPARE(focused, QStringLiteral("ListBox1"));
        // The new order remains in the document for the tests that follow.
        QCOMPARE(E2E::frontDocument()->sectionNames(),
                 (QStringList{QStringLiteral("Middle"), QStringLiteral("Opening")}));
    }

    // The pane takes Tab as text; Ctrl+Tab leaves it for the section list,
    // where the keys walk the sections while the list keeps the keyboard.
    void theSectionListIsWalkedFromTheKeyboard()
    {
        docWindow* document = E2E::frontDocument();
        SectionListBox* list = document->topicsList;
        // Rows count from 0 but theText is read from 1, so row 0 belongs to theText[1]. The
        // selection and the pane's text are compared together, since a list could move its bar
        // without bringing up the section.
        const auto shows = [document](int row) {
            return document->selectedRow() == row &&
                   document->wpText->Text() == document->theText[row + 1]->text;
        };
        // The first row is taken by position and not by name, because the rearranging test has
        // changed which section stands there.
        QVERIFY(E2E::clickSection(document, list->List(0)));
        E2E::click(document->wpText);
        // The pane has the keyboard from the click above, so this is the way out of it that a
        // plain Tab does not offer.
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Tab")));
        QCOMPARE(QApplication::focusWidget(), list);
        QVERIFY(shows(0));

        E2E::press(QKeySequence(Qt::Key_Down));
        QVERIFY(shows(1));
        QCOMPARE(QApplication::focusWidget(), list);
        E2E::press(QKeySequence(Qt::Key_Home));
        QVERIFY(shows(0));
        // With the order the rearranging test leaves, Opening is in row 1, so typing its first
        // letter has to move the selection away from row 0.
        E2E::type(QStringLiteral("o"));
        QCOMPARE(list->Text(), QStringLiteral("Opening"));
        QVERIFY(shows(list->ListIndex()));
        QCOMPARE(QApplication::focusWidget(), list);

        // From the list a plain Tab goes back to the pane, and the shifted shortcut then leads
        // from the pane to the list once more.
        E2E::press(QKeySequence(Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(document->wpText));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Shift+Tab")));
        QCOMPARE(QApplication::focusWidget(), list);
        QVERIFY(shows(list->ListIndex()));
    }

    // Escape out of a menu leaves the keyboard with the menu bar until the
    // next Escape; the Edit menu still acts on the text selected meanwhile.
    void editCommandsKeepTheTextAfterAMenuIsLeftWithEscape()
    {
        docWindow* document = E2E::frontDocument();
        QVERIFY(E2E::clickSection(document, QStringLiteral("Opening")));
        E2E::click(document->wpText);
        E2E::press(QKeySequence(QStringLiteral("Ctrl+A")));
        // "One two three." is 14 characters long, so this shows that the whole section is selected
        // before the menu is touched.
        QCOMPARE(document->wpText->SelLength(), 14);
        auto* bar = document->findChild<QMenuBar*>();
        QVERIFY(bar);
        QAction* edit = E2E::menuItem({"Edit"});
        QVERIFY(edit && edit->menu());
        // The menu is opened with a real click on the bar, since running the command directly
        // would leave the keyboard where it was.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit).center());
        QTRY_VERIFY(edit->menu()->isVisible());
        QTest::keyClick(edit->menu(), Qt::Key_Escape);
        QTRY_VERIFY(!edit->menu()->isVisible());
        // This is the state the test is about: the menu is closed, yet the pane that holds the
        // selection has no focus.
        QCOMPARE(QApplication::focusWidget(), bar);

        QVERIFY(E2E::isEnabled({"Edit", "Cut"}));
        // Emptied first, so that the text found afterwards can come from this Copy alone.
        QGuiApplication::clipboard()->clear();
        QVERIFY(E2E::choose({"Edit", "Copy"}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("One two three."));
        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(document->wpText));
    }

    void helpWindowClosesWithTheCloseKey()
    {
        docWindow* document = E2E::frontDocument();
        QVERIFY(E2E::choose({"Help", "Quillet Light Manual..."}));
        QTRY_VERIFY(dynamic_cast<helpWindowWeb*>(E2E::frontWindow()));
        // Held in a QPointer so that the check after closing can tell a hidden window from a
        // destroyed one.
        QPointer<QWidget> help = E2E::frontWindow();
        // From the search field too, where the keys are typed.
        for (QWidget* focus : {static_cast<QWidget*>(helpWindowWebQLHelp()->findEdit),
                               static_cast<QWidget*>(helpWindowWebQLHelp()->topicsList)}) {
            // The first round leaves the window hidden, so it is shown and brought to the front
            // again before the second widget is tried.
            help->show();
            help->activateWindow();
            QTRY_COMPARE(E2E::frontWindow(), help.data());
            focus->setFocus();
            E2E::press(QKeySequence(QStringLiteral("Ctrl+W")));
            QTRY_VERIFY(!help->isVisible());
            // Hidden, not gone, and the document is in front again.
            QVERIFY(help);
            QTRY_COMPARE(E2E::frontWindow(), static_cast<QWidget*>(document));
        }
    }

    // F1 opens help as in other programs: the manual from a document, the
    // scripting manual from the script editor.
    void f1OpensTheHelpWindow()
    {
        docWindow* document = E2E::frontDocument();
        E2E::click(document->wpText);
        E2E::press(QKeySequence(Qt::Key_F1));
        // Compared with the manual's own window, because the scripting manual further down is of
        // the same class and the class alone would not tell them apart.
        QTRY_VERIFY(E2E::frontWindow() == helpWindowWebQLHelp());
        helpWindowWebQLHelp()->close();
        QTRY_COMPARE(E2E::frontWindow(), static_cast<QWidget*>(document));

        QVERIFY(E2E::choose({"Window", "Show Script Palette"}));
        QTRY_VERIFY(scriptPalette::exists() && scriptPalette::instance()->isVisible());
        E2E::click(scriptPalette::instance()->tinyButton[0]);
        QTRY_VERIFY(qobject_cast<ScriptWindow*>(E2E::frontWindow()));
        // The editor is remembered so that closing the scripting manual can be seen to lead back
        // to it and not to the document.
        QPointer<QWidget> editor = E2E::frontWindow();
        E2E::press(QKeySequence(Qt::Key_F1));
        QTRY_VERIFY(dynamic_cast<helpWindowWeb*>(E2E::frontWindow()) &&
                    E2E::frontWindow() != helpWindowWebQLHelp());
        E2E::frontWindow()->close();
        QTRY_COMPARE(E2E::frontWindow(), editor.data());
        // Editor and palette are closed so that the next test finds the document in front.
        editor->close();
        scriptPalette::instance()->close();
        QTRY_COMPARE(E2E::frontWindow(), static_cast<QWidget*>(document));
    }

    // Dialogs belong to the document they serve and open centred on it.
    void dialogsOpenOverTheirDocument()
    {
        docWindow* document = E2E::frontDocument();
        QString about;
        // QVERIFY cannot be used in a function that returns an int, so faults are collected as
        // text and checked after the command. An empty string means there were none.
        E2E::answers().dialogs << [&about, document](QDialog* dialog) {
            dialog->show();
            if (QTest::qWaitForWindowExposed(dialog)) {
                const QPoint off =
                    dialog->frameGeometry().center() - document->frameGeometry().center();
                if (dialog->windowHandle()->transientParent() != document->windowHandle())
                    about += QStringLiteral("not owned by the document; ");
                // The distances across and down are added, and up to 4 pixels pass for rounding:
                // an offset of 2 and -1 gives 3 and is accepted, 3 and 2 gives 5 and is reported.
                if (off.manhattanLength() > 4)
                    about += placeOf(dialog) + " over " + placeOf(document);
            }
            dialog->close();
            return int(QDialog::Rejected);
        };
        QVERIFY(E2E::choose({"Help", "About Quillet Light..."}));
        QVERIFY2(about.isEmpty(), qPrintable(about));

        QList<QPointer<QWidget>> owners;
        // Starting from a copy of the present hooks leaves the ones not replaced here as they are.
        Seams::Hooks hooks = Seams::hooks();
        // Accepting the page setup lets the command go on to the print dialog, which is refused
        // below so that nothing is printed.
        hooks.pageSetupDialog = [&owners](QPrinter*, QWidget* parent) {
            owners << parent;
            return true;
        };
        hooks.printDialog = [&owners](QPrinter*, QWidget* parent) {
            owners << parent;
            return false;
        };
        // Declared after owners and so destroyed before it, which matters because both hooks write
        // to that list by reference.
        const Seams::ScopedHooks answering(hooks);
        QVERIFY(E2E::choose({"File", "Print Current Section..."}));
        // One entry for the page setup and one for the print dialog. Fewer would mean the command
        // stopped early, more that a dialog was asked for twice.
        QCOMPARE(owners.size(), 2);
        for (const QPointer<QWidget>& owner : owners)
            QCOMPARE(owner.data(), static_cast<QWidget*>(document));
    }

    // With the statistics window open, the document counts again as it comes
    // back to the front after the link dialog: Undo still takes the link out.
    void undoTakesOutALinkInsertedWhileTheStatisticsShow()
    {
        QVERIFY(E2E::choose({"File", "New..."}));
        // A document that has no file yet has an empty path, which tells the new window from the
        // one in front before.
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document.isEmpty());
        docWindow* fresh = E2E::frontDocument();
        E2E::type(QStringLiteral("hello world"));
        QVERIFY(E2E::choose({"Utilities", "Info (Statistics)..."}));
        QTRY_VERIFY(StatsDialog::isOpen() && StatsDialog::instance()->isVisible());
        E2E::click(fresh->wpText);
        // "hello world" has 11 characters, so the insertion point stands at the end and the link
        // follows the text directly.
        fresh->wpText->setSelStart(11);
        E2E::answers().dialogs << [](QDialog* dialog) {
            dialog->show();
            // Return accepts the dialog as it opens, without a section being chosen, and the link
            // names Untitled.
            if (E2E::waitForActive(dialog))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return dialog->result();
        };
        QVERIFY(E2E::choose({"Utilities", "Insert", "Section/Link Tag..."}));
        // The statistics are counted again as the document returns to the front, so Undo is
        // pressed after that and not before.
        QTRY_COMPARE(E2E::frontWindow(), static_cast<QWidget*>(fresh));
        QCOMPARE(fresh->wpText->Text(), QStringLiteral("hello world<link Untitled>"));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(fresh->wpText->Text(), QStringLiteral("hello world"));
        StatsDialog::instance()->close();
    }
};

QUILLET_E2E_MAIN(WindowHandlingJourney)
#include "WindowHandlingJourney.moc"
