/*
 * Tests a text field that keeps its own typing history, and the glossary window that edits entries
 * with such a field. setGlossary() fills the global list, the tests work the window through its
 * widgets and action methods, and glossary() reads back what was stored. The list and the window
 * instance are shared between tests, so each window test ends with Save or Cancel followed by
 * flush(), and a test that depends on the entries fills the list before opening.
 */
#include "app/GlobalsModule.h"
#include "dialogs/HotHelpStrip.h"
#include "dialogs/editGlossaryWindow.h"
#include "dialogs/undoEditFieldClass.h"
#include "framework/MenuBar.h"
#include "framework/Seams.h"
#include "glossary/glossaryObjectClass.h"

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

void setGlossary(const QList<QPair<QString, QString>>& items)
{
    // Slot 0 is a null placeholder and entries start at index 1, so an empty glossary has size 1.
    GlobalsModule::gGlossaryItems = {nullptr};
    for (const auto& [name, text] : items) {
        auto item = std::make_shared<glossaryObjectClass>();
        item->name = name;
        item->text = text;
        GlobalsModule::gGlossaryItems.append(item);
    }
}

QStringList glossary()
{
    QStringList entries;
    // Starting at 1 skips the null in slot 0, which would otherwise be dereferenced.
    for (qsizetype i = 1; i < GlobalsModule::gGlossaryItems.size(); ++i)
        entries << GlobalsModule::gGlossaryItems[i]->name + "=" +
                       GlobalsModule::gGlossaryItems[i]->text;
    return entries;
}

editGlossaryWindow* opened()
{
    editGlossaryWindow* w = editGlossaryWindow::instance();
    w->show();
    return w;
}

void selectRow(editGlossaryWindow* w, int row)
{
    w->gList->setCurrentItem(w->gList->topLevelItem(row));
}

// Objects given to deleteLater() go away when control returns to the event loop, which does not
// happen inside a test function. Sending the deferred deletions here removes the closed window
// before the next one is asked for.
void flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class GlossaryEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void typingUndoStepsBackOneKeyAtATime()
    {
        undoEditFieldClass field;
        field.show();
        QCOMPARE(field.undoCaption(), QString("No Undo"));
        // Each key stores the text from before it, here "", "a" and "ab". That makes three steps,
        // and the first undo gives "ab".
        QTest::keyClicks(&field, "abc");
        QCOMPARE(field.undoCaption(), QString("Undo Typing 3"));
        field._EditUndo_Action();
        QCOMPARE(field.Text(), QString("ab"));
        QTest::keyClick(&field, Qt::Key_Left); // a step with the text unchanged
        field.setSelStart(0);
        field._EditUndo_Action();
        QCOMPARE(field.Text(), QString("ab"));
        QCOMPARE(field.SelStart(), 2); // the insertion point goes to the end
        QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier); // Undo from the keyboard
        QCOMPARE(field.Text(), QString("a"));
        field.setText("set by program"); // records nothing
        // The steps left reach back to before "a" was typed, so this undo gives the empty text and
        // passes over what the program set.
        field._EditUndo_Action();
        QCOMPARE(field.Text(), QString(""));
        QVERIFY(!field.canUndo());

        QString seen;
        // Returning true consumes the key before the field inserts it; returning false lets it
        // through.
        field.KeyDown = [&](const QString& key) {
            seen += key;
            return key == "q"; // the holder consumes q
        };
        QTest::keyClicks(&field, "pq");
        QCOMPARE(field.Text(), QString("p"));
        QCOMPARE(seen, QString("pq"));
        // The consumed q still counts as a step, so the caption says 2 although the text holds one
        // character.
        QCOMPARE(field.undoCaption(), QString("Undo Typing 2"));
        field.clear();
        QCOMPARE(field.undoCaption(), QString("No Undo"));
    }

    void theFieldCaptionsUndoAndEnablesSelectAll()
    {
        MenuBar bar;
        bar.build({{QString(), "EditMenu", "Edit"},
                   {"EditMenu", "EditUndo", "Undo"},
                   {"EditMenu", "EditSelectAll", "Select All"}});
        MenuBar::setCurrent(&bar);
        MenuItem* undo = bar.Lookup("EditUndo");
        MenuItem* selectAll = bar.Lookup("EditSelectAll");
        undoEditFieldClass field;
        field.show();
        // Both items are switched off before the field is asked, so one that is on afterwards was
        // enabled by the field.
        const auto enable = [&] {
            undo->setEnabled(false);
            selectAll->setEnabled(false);
            field.EnableMenuItems();
        };
        enable();
        QCOMPARE(undo->text(), QString("No Undo"));
        QVERIFY(!undo->isEnabled());
        QVERIFY(!selectAll->isEnabled()); // empty text, empty selection
        QTest::keyClicks(&field, "abc");
        enable();
        QCOMPARE(undo->text(), QString("Undo Typing 3"));
        QVERIFY(undo->isEnabled());
        QVERIFY(selectAll->isEnabled());
        QVERIFY(field.HandleMenuCommand("EditSelectAll", 0));
        enable();
        QVERIFY(!selectAll->isEnabled()); // all of it selected already
        QVERIFY(field.HandleMenuCommand("EditUndo", 0));
        QCOMPARE(field.Text(), QString("ab"));
        // With the history used up the field switches Undo off itself.
        field._EditUndo_Action();
        field._EditUndo_Action();
        // Starting from enabled shows that the field turns the item off and does not merely leave
        // it alone.
        undo->setEnabled(true);
        field.EnableMenuItems();
        QCOMPARE(undo->text(), QString("No Undo"));
        QVERIFY(!undo->isEnabled());
        // The bar is a local object, so the current-bar pointer must be cleared before it is
        // destroyed.
        MenuBar::setCurrent(nullptr);
    }

    void opensEmptyAndSavesEmpty()
    {
        setGlossary({});
        editGlossaryWindow* w = opened();
        QCOMPARE(w->gList->topLevelItemCount(), 0);
        QVERIFY(!w->textEdit->isEnabled());
        QVERIFY(!w->delButton->isEnabled());
        w->delButton_Action(); // nothing selected: nothing happens
        w->okButton_Action();
        flush();
        // The one element left is the null in slot 0.
        QCOMPARE(GlobalsModule::gGlossaryItems.size(), 1);
    }

    void addRenameEditAndSaveSorted()
    {
        setGlossary({{"b", "bee"}, {"untitled", "x"}});
        editGlossaryWindow* w = opened();
        w->newButton_Action();
        // The bare name is not used here, where "untitled" exists in another case. New entries go
        // after the two existing rows, so this one is row 2 and the next is row 3.
        QCOMPARE(w->gList->topLevelItem(2)->text(0), QString("Untitled_01"));
        QCOMPARE(w->textEdit->Text(), QString("Put your expanded glossary text here."));
        // The placeholder text is fully selected, so the first key typed replaces it.
        QCOMPARE(w->textEdit->SelLength(), w->textEdit->Length());
        QVERIFY(w->delButton->isEnabled());
        w->newButton_Action();
        QCOMPARE(w->gList->topLevelItem(3)->text(0), QString("Untitled_02"));

        // A pasted name with blanks becomes my_sig; lines are stored with char 7.
        w->gList->topLevelItem(3)->setText(0, "my sig");
        QCOMPARE(w->gList->topLevelItem(3)->text(0), QString("my_sig"));
        w->textEdit->setText("Yours,\rMe\nand\r\nyou\there");
        // Moving to another row stores the text of the row being left, and coming back loads it
        // again. On that trip \r, \n and \r\n each become one \r, and the tab becomes a blank.
        selectRow(w, 0);
        QCOMPARE(w->textEdit->Text(), QString("bee"));
        selectRow(w, 3);
        QCOMPARE(w->textEdit->Text(), QString("Yours,\rMe\rand\ryou here"));

        w->textEdit->setText("Yours");
        selectRow(w, 2);
        // The change of the loaded entry is kept when Save comes straight away.
        w->gList->topLevelItem(2)->setText(0, "ab");
        w->okButton_Action();
        flush();
        // The entries come back sorted by name, not in row order. "ab" is the renamed Untitled_01
        // and keeps the text it was created with.
        QCOMPARE(glossary(), QStringList({"ab=Put your expanded glossary text here.", "b=bee",
                                          "my_sig=Yours", "untitled=x"}));
    }

    void aClashingNameBeepsAndIsPutBack()
    {
        int beeps = 0;
        Seams::Hooks hooks;
        // The hooks hold a reference to the counter, so it is declared before the scope that
        // installs them and outlives it.
        hooks.beep = [&] { ++beeps; };
        Seams::ScopedHooks scope(hooks);
        setGlossary({{"sig", "one"}, {"other", "two"}});
        editGlossaryWindow* w = opened();
        selectRow(w, 1);
        // "SIG" differs from the existing "sig" in case alone and still clashes. Save stays off
        // until the name is settled.
        w->gList->topLevelItem(1)->setText(0, "SIG");
        QCOMPARE(beeps, 1);
        QVERIFY(!w->okButton->isEnabled());
        w->textEdit->setText("typed while clashing");
        selectRow(w, 0);
        // The name goes back; the text typed stays with its own entry.
        QCOMPARE(w->gList->topLevelItem(1)->text(0), QString("other"));
        QCOMPARE(w->textEdit->Text(), QString("one"));
        QVERIFY(w->okButton->isEnabled());
        w->okButton_Action();
        flush();
        QCOMPARE(glossary(), QStringList({"other=typed while clashing", "sig=one"}));
    }

    void undoNeverCarriesTextIntoAnotherEntry()
    {
        setGlossary({{"a", "first"}, {"b", "second"}});
        editGlossaryWindow* w = opened();
        selectRow(w, 0);
        // The first key replaces the loaded text, so the entry ends as "xy" and not "firstxy".
        QTest::keyClicks(w->textEdit, "xy");
        selectRow(w, 1);
        // Loading another entry has to drop the typing history; otherwise the next undo would put
        // text of entry "a" into "b".
        QVERIFY(!w->textEdit->canUndo());
        w->textEdit->_EditUndo_Action();
        QCOMPARE(w->textEdit->Text(), QString("second"));
        w->okButton_Action();
        flush();
        QCOMPARE(glossary(), QStringList({"a=xy", "b=second"}));
    }

    void dateTagsDeleteAndCancel()
    {
        setGlossary({{"a", "say xyz"}, {"b", "bee"}});
        editGlossaryWindow* w = opened();
        w->dtPopup_Change(1); // no entry loaded: no trace anywhere
        selectRow(w, 0);
        // Start 4 and length 3 select "xyz", which the tag then replaces.
        w->textEdit->setSelStart(4);
        w->textEdit->setSelLength(3);
        w->dtPopup->setCurrentIndex(1);
        w->dtPopup_Change(1);
        QCOMPARE(w->textEdit->Text(), QString("say #d"));
        // The pop-up goes back to its first row once the tag is in the text.
        QCOMPARE(w->dtPopup->currentIndex(), 0);
        w->delButton_Action();
        QCOMPARE(w->gList->topLevelItemCount(), 1);
        QVERIFY(w->gList->selectedItems().isEmpty());
        QVERIFY(!w->textEdit->isEnabled());
        QVERIFY(!w->delButton->isEnabled());
        // Both the inserted tag and the deletion exist just in the window, so Cancel must leave
        // the stored glossary as it was.
        w->cancelButton_Action();
        flush();
        QCOMPARE(glossary(), QStringList({"a=say xyz", "b=bee"}));
    }

    // Pointing at each control shows its sentence whole in the help strip.
    void everyHelpSentenceFitsTheStrip()
    {
        editGlossaryWindow* w = opened();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QList<QWidget*> pointed{w->gList,     w->textEdit, w->dtPopup,      w->newButton,
                                      w->delButton, w->okButton, w->cancelButton, w->GroupBox3};
        for (QWidget* control : pointed) {
            // The enter event is built by hand and sent directly, so the real pointer does not
            // have to move.
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(control, &enter);
            const QString& sentence = w->hotHelp->helpText;
            QVERIFY(!sentence.isEmpty());
            // The text has a margin of 5 pixels on each side. In a strip 60 high the bottom is at
            // 59, so a sentence may reach down to 54.
            const QRect room = w->hotHelp->rect().adjusted(5, 5, -5, -5);
            // The height is left practically unlimited so that the text wraps by width alone and
            // the result shows the full height it needs.
            const QRect needed = w->hotHelp->fontMetrics().boundingRect(
                QRect(room.topLeft(), QSize(room.width(), QWIDGETSIZE_MAX)), Qt::TextWordWrap,
                sentence);
            QVERIFY2(needed.bottom() <= room.bottom(), qPrintable(sentence));
        }
        w->cancelButton_Action();
        flush();
    }

    // The keyboard starts in the list and Tab walks the controls as they read:
    // the list and its buttons, the expansion and its pop-up, then Save and Cancel.
    void tabWalksTheControlsInReadingOrder()
    {
        setGlossary({{"a", "say xyz"}});
        editGlossaryWindow* w = opened();
        // No widget has the focus until the window is active, so the check below would fail
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(QApplication::focusWidget(), w->gList);
        // Selecting a row enables the Delete button and the text field; Tab would skip them while
        // they are disabled.
        selectRow(w, 0);
        w->gList->setFocus();
        // The last stop is the list where the walk began, so the loop also proves that the Tab
        // order closes into a ring.
        const QList<QWidget*> order{w->newButton, w->delButton,    w->textEdit, w->dtPopup,
                                    w->okButton,  w->cancelButton, w->gList};
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        w->cancelButton_Action();
        flush();
    }
};

QTEST_MAIN(GlossaryEditorTest)
#include "GlossaryEditorTest.moc"
