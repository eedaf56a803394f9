/*
 * Tests the read-only view windows that show one section of a document, from opening over the
 * owner's text pane to closing. The tests build a document with makeDocument(), open a view on a
 * section number and compare the view with its owner: title, place, selection, and the italic row
 * that marks a section on view. Searches go through the shared gFind setting, with hooks answering
 * the find dialog and collecting messages. Closed views are deleted later, so flush() comes before
 * checks that a view is gone.
 */
#include "app/GlobalsModule.h"
#include "app/Menu.h"
#include "document/NamedSection.h"
#include "document/TextClass.h"
#include "find/FindDialog.h"
#include "framework/EditField.h"
#include "framework/MenuBar.h"
#include "framework/Seams.h"
#include "window/EditWindow.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Section n is held in theText[n] and listed in row n - 1, so section 3 belongs to row 2. Names
// without a matching text get an empty one.
std::unique_ptr<docWindow> makeDocument(const QStringList& names, const QStringList& texts)
{
    auto doc = std::make_unique<docWindow>();
    // The unique_ptr owns the window; if closing deleted it as well, it would be deleted twice.
    doc->setAttribute(Qt::WA_DeleteOnClose, false);
    doc->setWindowTitle("Novel");
    for (qsizetype i = 0; i < names.size(); ++i) {
        doc->theText.append(section(names[i], texts.value(i)));
        doc->topicsList->AddRow(names[i]);
    }
    doc->selectRow(0);
    return doc;
}

// Carries out pending deleteLater() calls at once, so that QPointer checks and row marks show the
// state after the deletion.
void flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class ViewWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void opensOverThePaneAndKeepsItsTitlesByReference()
    {
        auto doc = makeDocument({"One", "Two", "Part 1: Beginnings"}, {"a", "b", "c text"});
        doc->setGeometry(100, 50, 630, 439);
        // Selection stored with the section, which the view takes over on opening: four characters
        // from offset 2 of "c text" are "text".
        doc->theText[3]->selStart = 2;
        doc->theText[3]->selLength = 4;
        EditWindow* view = EditWindow::open(doc->sectionPane(), *doc->topicsList, 3);
        QVERIFY(view);
        QCOMPARE(view->windowTitle(), QString("Novel:Part 1: Beginnings"));
        QCOMPARE(view->size(), doc->wpText->size());
        const QPoint pane = doc->wpText->mapTo(doc.get(), QPoint(0, 0));
        // The view is placed 40 pixels right of and below the pane: the window's corner at 100, 50
        // plus the pane's offset inside it plus 40 each way.
        QCOMPARE(view->pos(), QPoint(100 + pane.x() + 40, 50 + pane.y() + 40));
        QCOMPARE(view->wpText->Text(), QString("c text"));
        QCOMPARE(view->wpText->SelText(), QString("text"));
        QVERIFY(view->wpText->isReadOnly());
        QVERIFY(doc->topicsList->CellItalic(2));

        // Save As and a rename: the view follows its owner and its section.
        doc->setWindowTitle("Novel, second draft");
        doc->theText[3]->name = "Part 1: Endings";
        // The title is put together again from the owner's title and the section's present name,
        // so both changes show after this one call.
        view->refreshTitle(); // as when the view comes to the front
        QCOMPARE(view->windowTitle(), QString("Novel, second draft:Part 1: Endings"));
        QVERIFY(EditWindow::isShowing(doc.get(), doc->theText[3].get()));

        // A second view of the same section keeps the mark until it closes too.
        EditWindow* second = EditWindow::open(doc->sectionPane(), *doc->topicsList, 3);
        view->close();
        // The view may be deleted here, so its pointer must not be used from this point on.
        flush();
        QVERIFY(doc->topicsList->CellItalic(2));
        second->close();
        flush();
        QVERIFY(!doc->topicsList->CellItalic(2));
        // There are three sections, so asking for a fourth gives a null pointer and no window.
        QVERIFY(!EditWindow::open(doc->sectionPane(), *doc->topicsList, 4));
    }

    void firstActivationTakesThePanesSelection()
    {
        auto doc = makeDocument({"A: one", "B"}, {"some text", "b"});
        doc->show();
        EditWindow* view = EditWindow::open(doc->sectionPane(), *doc->topicsList, 1);
        // Typed in the owner's pane after the view opened, not yet stored.
        doc->wpText->setSelStart(0);
        doc->wpText->setSelLength(4);
        // Replaces the selected "some" and leaves the caret behind the new word, at offset 4. That
        // is the position the view should take over.
        doc->wpText->setSelText("SOME");
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view));
        // Activating the view makes the owner store the pane's pending text first. The view then
        // takes the caret but keeps its own copy of the text.
        QCOMPARE(doc->theText[1]->text, QString("SOME text"));
        QCOMPARE(view->wpText->SelStart(), 4);
        QCOMPARE(view->wpText->Text(), QString("some text")); // the text as opened
        // Cleared by the first activation, so the caret is taken over once and later activations
        // leave the reader's place alone.
        QVERIFY(!view->firstOpen);
        QCOMPARE(view->windowTitle(), QString("Novel:A: one"));
        view->close();
        flush();
    }

    void findCommandSearchesOnlyAfterFind()
    {
        auto doc = makeDocument({"A"}, {"one\ttwo one\ttwo"});
        EditWindow* view = EditWindow::open(doc->sectionPane(), *doc->topicsList, 1);
        view->wpText->setSelStart(0);
        GlobalsModule::gFind = "one\ttwo";
        QString shownSearch;
        bool replacing = true;
        // Read by the hook through a reference, so the same hook cancels the first dialog and
        // presses Find in the second.
        QString button = "Cancel";
        Seams::Hooks hooks;
        hooks.runModal = [&](QDialog* d) {
            auto* find = static_cast<FindDialog*>(d);
            shownSearch = find->FindEdit->text();
            // A view cannot be edited, so the controls for replacing and for searching everything
            // must all be disabled.
            replacing = find->ReplaceEdit->isEnabled() || find->ButtonReplaceAll->isEnabled() ||
                        find->RadioAll->isEnabled();
            (button == "Find" ? find->ButtonOK : find->ButtonCancel)->click();
            return d->result();
        };
        Seams::ScopedHooks scope(hooks);
        view->_UtilitiesFind_Action(); // cancelled: no search, the tokens stay
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The dialog shows a TAB as the two characters ^t, because a single-line field cannot show
        // it clearly. Cancelling leaves gFind in this form; Find turns it back into a real TAB.
        QCOMPARE(shownSearch, QString("one^ttwo"));
        QVERIFY(!replacing);
        QCOMPARE(GlobalsModule::gFind, QString("one^ttwo"));
        QCOMPARE(view->wpText->SelStart(), 0);

        // Needed because the cancelled run left the token form behind.
        GlobalsModule::gFind = "one\ttwo";
        button = "Find";
        view->_UtilitiesFind_Action();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(GlobalsModule::gFind, QString("one\ttwo"));
        QCOMPARE(view->wpText->SelStart(), 0);
        // Three letters, one TAB and three letters make 7. Were the token searched for as it
        // stands, nothing would match.
        QCOMPARE(view->wpText->SelLength(), 7);
        QVERIFY(GlobalsModule::gFindLimit);
        view->close();
        flush();
    }

    void closingTheDocumentClosesItsViews()
    {
        auto doc = makeDocument({"A"}, {"text"});
        // A QPointer becomes null when its object is deleted, so it can be tested after the owner
        // is gone, where a plain pointer could not.
        QPointer<EditWindow> view = EditWindow::open(doc->sectionPane(), *doc->topicsList, 1);
        QVERIFY(view);
        doc.reset();
        flush();
        QVERIFY(!view);
    }

    void findStartsAtTheCaretPassesOverTheLastMatchAndWraps()
    {
        QStringList messages;
        Seams::Hooks hooks;
        hooks.message = [&](QWidget*, const Seams::MessageSpec& spec) {
            messages << spec.text;
            return 0;
        };
        Seams::ScopedHooks scope(hooks);
        auto doc = makeDocument({"A"}, {"cat and Cat"});
        EditWindow* view = EditWindow::open(doc->sectionPane(), *doc->topicsList, 1);
        view->wpText->setSelStart(0);
        GlobalsModule::gFind = "CAT";
        QVERIFY(view->find()); // a caret before a match finds it where it stands
        QCOMPARE(view->wpText->SelStart(), 0);
        QCOMPARE(view->wpText->SelLength(), 3);
        // The match at 0 is still selected, so the search moves past it to offset 8; without that
        // step it would find the same word for good. The next call finds nothing further on and
        // wraps round to 0.
        view->_UtilitiesFindAgain_Action();
        QCOMPARE(view->wpText->SelStart(), 8);
        view->_UtilitiesFindAgain_Action();
        QCOMPARE(view->wpText->SelStart(), 0);
        view->wpText->setSelStart(5);
        QVERIFY(view->find());
        QCOMPARE(view->wpText->SelStart(), 8);
        GlobalsModule::gFind = "dog";
        // A failed search reports false, shows one message and leaves the selection where it was,
        // at 8.
        QVERIFY(!view->find());
        QCOMPARE(messages, QStringList({"Sorry, the text was not found."}));
        QCOMPARE(view->wpText->SelStart(), 8);
        GlobalsModule::gFind.clear();
        QVERIFY(!view->find()); // no search, no message
        QCOMPARE(messages.size(), 1);
        view->close();
        flush();
    }

    void menuBarAndShortcutsReachTheViewsCommands()
    {
        MenuBar* bar = Menu();
        auto doc = makeDocument({"A"}, {"cat and cat"});
        QPointer<EditWindow> view = EditWindow::open(doc->sectionPane(), *doc->topicsList, 1);
        auto* menus = view->findChild<QMenuBar*>();
        QVERIFY(menus);
        QCOMPARE(menus->actions(), doc->menuBar()->actions());
        // Here the view is taller than the pane by its menu bar, so the text area keeps the pane's
        // size; the first test, which does not call Menu(), expects no such addition.
        QCOMPARE(view->size(), doc->wpText->size() + QSize(0, menus->sizeHint().height()));
        QVERIFY(view->wpText->geometry().top() >= menus->geometry().bottom());
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view));

        GlobalsModule::gFind = "cat";
        view->wpText->setSelStart(1);
        // From offset 1 the match at 0 already lies behind the caret, so Ctrl+G goes to the one at
        // 8.
        QTest::keyClick(view->wpText, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(view->wpText->SelStart(), 8);
        QTest::keyClick(view->wpText, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(view->wpText->SelLength(), 11);
        bar->EnableMenuItems();
        QVERIFY(!bar->Lookup("EditSelectAll")->isEnabled());
        QTest::keyClick(view->wpText, Qt::Key_W, Qt::ControlModifier);
        flush();
        QVERIFY(!view);
        // gFind is shared by the whole program, so it is emptied here and not left to whatever
        // runs next.
        GlobalsModule::gFind.clear();
    }
};

QTEST_MAIN(ViewWindowTest)
#include "ViewWindowTest.moc"
