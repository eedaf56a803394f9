/*
 * Tests three small modal dialogs: one that names a section, one that names a bookmark and one
 * that asks for confirmation. answering() puts a driver in place of the modal loop; it types,
 * presses keys and closes the dialog, and ask() turns the outcome into its answer. Names are
 * judged without surrounding blanks and regardless of case, and a refused name keeps OK disabled.
 * A test that takes a dialog from instance() itself must cancel it and deliver the deferred
 * deletion before it ends.
 */
#include "dialogs/ConfirmDialog.h"
#include "dialogs/NameBookmarkDialog.h"
#include "dialogs/NameSectionDialog.h"
#include "framework/Seams.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Calls a dialog's ask() with a driver standing in for the user; its answer.
template <class Ask> auto answering(Ask ask, const std::function<void(QDialog*)>& driver)
{
    // The hooks are installed just for this one call. The scope object restores the earlier ones
    // when the function returns, after ask() has produced its answer.
    Seams::Hooks hooks;
    hooks.runModal = [&](QDialog* d) {
        d->show();
        driver(d);
        return d->result();
    };
    Seams::ScopedHooks scope(hooks);
    return ask();
}

// Puts an empty entry in slot 0, so the section names start at index 1.
QStringList sections(const QStringList& names)
{
    return QStringList{QString()} + names;
}

} // namespace

class NameDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void sectionNameIsTestedTrimmed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("okEnabled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks only") << "   " << false;
        QTest::newRow("taken, other case") << "notes" << false;
        // The blanks are taken off before the comparison, so padding does not turn a taken name
        // into a new one.
        QTest::newRow("taken, blank padded") << "  Notes " << false;
        QTest::newRow("new") << "Chapter 2" << true;
        QTest::newRow("new, blank padded") << "  Chapter 2  " << true;
        QTest::newRow("tab inside") << "Chapter\t2" << false;
        QTest::newRow("line end inside") << "Chapter\r2" << false;
    }

    void sectionNameIsTestedTrimmed()
    {
        QFETCH(QString, typed);
        QFETCH(bool, okEnabled);
        NameSectionDialog* dialog = NameSectionDialog::instance();
        dialog->theSections = sections({"Notes", "Chapter 1"});
        dialog->NameEdit->setText("x"); // the rule runs on every change of the text
        // For the "empty" row the step through "x" is essential: a line edit reports no change
        // when "" is set on an empty field, so the rule would not run.
        dialog->NameEdit->setText(typed);
        QCOMPARE(dialog->ButtonOK->isEnabled(), okEnabled);
        dialog->ButtonCancel_Action();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void sectionDialogAnswersWhatWasTyped()
    {
        QString offered;
        auto answer = answering([] { return NameSectionDialog::ask("Untitled 2", {"Untitled"}); },
                                [&](QDialog* d) {
                                    auto* n = static_cast<NameSectionDialog*>(d);
                                    // Reading the selected text, and not the whole text, also
                                    // proves that the offered name is selected and typing would
                                    // replace it.
                                    offered = n->NameEdit->selectedText();
                                    n->NameEdit->setText("  Epilogue ");
                                    QTest::keyClick(n->NameEdit, Qt::Key_Return);
                                });
        QCOMPARE(offered, QString("Untitled 2"));
        // The answer comes back without the blanks typed around it.
        QCOMPARE(answer, std::optional<QString>("Epilogue"));

        // Return with a refused name does nothing; Escape cancels.
        answer = answering([] { return NameSectionDialog::ask(QString(), {"Notes"}); },
                           [](QDialog* d) {
                               auto* n = static_cast<NameSectionDialog*>(d);
                               n->NameEdit->setText("NOTES");
                               // "NOTES" is taken in another case, so OK is disabled and Return
                               // must leave the dialog open.
                               QTest::keyClick(n->NameEdit, Qt::Key_Return);
                               QVERIFY(d->isVisible());
                               QTest::keyClick(n->NameEdit, Qt::Key_Escape);
                               QVERIFY(!d->isVisible());
                           });
        QVERIFY(!answer);
    }

    void renameKeepsItsOwnNameAndTheNextOpeningStartsAfresh()
    {
        QString title;
        QString prompt;
        const auto answer = answering(
            [] {
                // the renamed section is left out of the refused names
                return NameSectionDialog::ask("chapter", {"Other"}, "Rename Section",
                                              "Rename Section:");
            },
            [&](QDialog* d) {
                auto* n = static_cast<NameSectionDialog*>(d);
                title = n->windowTitle();
                prompt = n->Label[0]->text();
                // The name is unchanged, and it is accepted because the caller left it out of the
                // refused names.
                QVERIFY(n->ButtonOK->isEnabled());
                n->ButtonOK->click();
            });
        QCOMPARE(title, QString("Rename Section"));
        QCOMPARE(prompt, QString("Rename Section:"));
        QCOMPARE(answer, std::optional<QString>("chapter"));

        // The title and prompt given to the rename must not carry over: the next dialog shows the
        // defaults again.
        NameSectionDialog* dialog = NameSectionDialog::instance();
        QCOMPARE(dialog->windowTitle(), QString("Add Section"));
        QCOMPARE(dialog->Label[0]->text(), QString("New section name:"));
        QVERIFY(dialog->ButtonOK->isEnabled()); // as the form makes it
        dialog->ButtonCancel_Action();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void bookmarkNamesAreRefusedWhenTaken_data()
    {
        // Existing names are written as one string with a tab after each. The test splits it and
        // drops empty parts, so "intro\tend\t" gives two names and "" gives none.
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("okEnabled");
        QTest::newRow("other case") << "intro\tend\t"
                                    << "END" << false;
        QTest::newRow("blank padded") << "intro\tend\t"
                                      << " intro " << false;
        QTest::newRow("blanks only") << "intro\t"
                                     << "  " << false;
        QTest::newRow("blanks, first bookmark") << ""
                                                << "  " << false;
        QTest::newRow("new, padded") << "intro\t"
                                     << " middle " << true;
        QTest::newRow("first bookmark") << ""
                                        << "start" << true;
        QTest::newRow("tab inside") << ""
                                    << "a\tb" << false;
    }

    void bookmarkNamesAreRefusedWhenTaken()
    {
        QFETCH(QString, existing);
        QFETCH(QString, typed);
        QFETCH(bool, okEnabled);
        // Starts as the opposite of the expected value, so the comparison fails if the driver
        // never runs.
        bool enabled = !okEnabled;
        const auto answer = answering(
            [&] { return NameBookmarkDialog::ask(existing.split(u'\t', Qt::SkipEmptyParts)); },
            [&](QDialog* dialog) {
                auto* d = static_cast<NameBookmarkDialog*>(dialog);
                d->NameEdit->setText(typed);
                enabled = d->ButtonOK->isEnabled();
                // Return is pressed in each row. An accepted name closes the dialog; a refused one
                // leaves it visible, and it then has to be cancelled or it would stay open.
                QTest::keyClick(d->NameEdit, Qt::Key_Return);
                if (d->isVisible())
                    d->ButtonCancel->click();
            });
        QCOMPARE(enabled, okEnabled);
        // An accepted name is answered trimmed, a refused one gives no answer.
        QCOMPARE(answer, okEnabled ? std::optional<QString>(typed.trimmed()) : std::nullopt);
    }

    void bookmarkReturnAtOnceAnswersEmptyAndTypingThenDeletingDisables()
    {
        auto answer = answering([] { return NameBookmarkDialog::ask({"intro"}); },
                                [](QDialog* dialog) {
                                    auto* d = static_cast<NameBookmarkDialog*>(dialog);
                                    // The rule runs when the text changes, so OK is still enabled
                                    // on the untouched empty field.
                                    QVERIFY(d->ButtonOK->isEnabled());
                                    QTest::keyClick(d->NameEdit, Qt::Key_Return);
                                });
        // An empty name is an answer here and differs from no answer at all, which is what
        // cancelling gives.
        QCOMPARE(answer, std::optional<QString>(QString()));

        answer = answering([] { return NameBookmarkDialog::ask({}); },
                           [](QDialog* dialog) {
                               auto* d = static_cast<NameBookmarkDialog*>(dialog);
                               // Typing and deleting leaves the field as empty as at the start,
                               // but now the text has changed, the rule has run and OK is off.
                               QTest::keyClick(d->NameEdit, Qt::Key_X);
                               QTest::keyClick(d->NameEdit, Qt::Key_Backspace);
                               QVERIFY(!d->ButtonOK->isEnabled());
                               d->ButtonCancel->click();
                           });
        QVERIFY(!answer);
    }

    void confirmAnswersOnlyThroughItsButtonsAndReturnOrEscape()
    {
        QWidget owner;
        Seams::Hooks hooks;
        // Space and A must be ignored, so the dialog is still open when Return arrives and accepts
        // it.
        QList<int> keys{Qt::Key_Space, Qt::Key_A, Qt::Key_Return};
        QString shownQuestion;
        QWidget* shownParent = nullptr;
        hooks.runModal = [&](QDialog* d) {
            d->show();
            // The question and the parent are copied while the dialog is open, because it may be
            // gone once ask() has returned.
            shownQuestion = static_cast<ConfirmDialog*>(d)->question->text();
            shownParent = d->parentWidget();
            for (int key : keys) {
                // Once a key has closed the dialog, the remaining keys must not be sent to it.
                if (!d->isVisible())
                    break;
                QTest::keyClick(d, Qt::Key(key));
            }
            if (d->isVisible())
                d->close(); // the window's own close box
            return d->result();
        };
        Seams::ScopedHooks scope(hooks);
        QVERIFY(ConfirmDialog::ask(&owner, "Delete it?"));
        QCOMPARE(shownQuestion, QString("Delete it?"));
        QCOMPARE(shownParent, &owner);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The hook holds a reference to the list, so a new list scripts the next call without
        // installing the hook again.
        keys = {Qt::Key_Escape};
        QVERIFY(!ConfirmDialog::ask(&owner, "Delete\rit?"));
        // The carriage return in the question is shown as a line feed.
        QCOMPARE(shownQuestion, QString("Delete\nit?"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // A dialog closed by neither button after an OK: Cancel.
        keys = {Qt::Key_Space, Qt::Key_Y};
        QVERIFY(!ConfirmDialog::ask(&owner, "Delete it?"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(NameDialogsTest)
#include "NameDialogsTest.moc"
