#include "app/GlobalsModule.h"
#include "dialogs/ConfirmDialog.h"
#include "dialogs/NameBookmarkDialog.h"
#include "dialogs/NameSectionDialog.h"
#include "framework/Seams.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Runs a dialog "modally" by handing it to a driver and flushing its deletion.
int drive(QDialog* dialog, const std::function<void(QDialog*)>& driver)
{
    Seams::Hooks hooks;
    hooks.runModal = [&](QDialog* d) {
        d->show();
        driver(d);
        return d->result();
    };
    Seams::ScopedHooks scope(hooks);
    const int result = Seams::runModal(dialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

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
        dialog->NameEdit->setText(typed);
        QCOMPARE(dialog->ButtonOK->isEnabled(), okEnabled);
        dialog->ButtonCancel_Action();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void sectionDialogAnswersThroughTheGlobal()
    {
        GlobalsModule::gSectionName = "Untitled 2";
        NameSectionDialog* dialog = NameSectionDialog::instance();
        QCOMPARE(NameSectionDialog::instance(), dialog); // one instance while open
        dialog->theSections = sections({"Untitled"});
        dialog->init();
        QCOMPARE(dialog->NameEdit->selectedText(), QString("Untitled 2"));
        drive(dialog, [](QDialog*) {
            auto* d = NameSectionDialog::instance();
            d->NameEdit->setText("  Epilogue ");
            QTest::keyClick(d->NameEdit, Qt::Key_Return);
        });
        QCOMPARE(GlobalsModule::gSectionName, QString("Epilogue"));

        // Return with a refused name does nothing; Escape cancels.
        dialog = NameSectionDialog::instance();
        dialog->theSections = sections({"Notes"});
        drive(dialog, [](QDialog* d) {
            auto* n = NameSectionDialog::instance();
            n->NameEdit->setText("NOTES");
            QTest::keyClick(n->NameEdit, Qt::Key_Return);
            QVERIFY(d->isVisible());
            QTest::keyClick(n->NameEdit, Qt::Key_Escape);
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(GlobalsModule::gSectionName, QString());
    }

    void renameKeepsItsOwnNameAndTheNextOpeningStartsAfresh()
    {
        NameSectionDialog* dialog = NameSectionDialog::instance();
        dialog->theSections = sections({"Other"}); // the renamed section is left out
        dialog->setWindowTitle("Rename Section");
        dialog->Label[0]->setText("Rename Section:");
        dialog->NameEdit->setText("chapter");
        QVERIFY(dialog->ButtonOK->isEnabled());
        drive(dialog, [](QDialog*) { NameSectionDialog::instance()->ButtonOK->click(); });
        QCOMPARE(GlobalsModule::gSectionName, QString("chapter"));

        dialog = NameSectionDialog::instance();
        QCOMPARE(dialog->windowTitle(), QString("Add Section"));
        QCOMPARE(dialog->Label[0]->text(), QString("New section name:"));
        QVERIFY(dialog->ButtonOK->isEnabled()); // as the form makes it
        dialog->ButtonCancel_Action();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void bookmarkNamesAreRefusedWhenTaken_data()
    {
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
        GlobalsModule::gSectionName = existing;
        drive(NameBookmarkDialog::instance(), [&](QDialog*) {
            auto* d = NameBookmarkDialog::instance();
            d->NameEdit->setText(typed);
            QCOMPARE(d->ButtonOK->isEnabled(), okEnabled);
            QTest::keyClick(d->NameEdit, Qt::Key_Return);
            if (d->isVisible())
                d->ButtonCancel->click();
        });
        QCOMPARE(GlobalsModule::gSectionName, okEnabled ? typed.trimmed() : QString());
    }

    void bookmarkReturnAtOnceAnswersEmptyAndTypingThenDeletingDisables()
    {
        GlobalsModule::gSectionName = "intro\t";
        drive(NameBookmarkDialog::instance(), [](QDialog*) {
            auto* d = NameBookmarkDialog::instance();
            QVERIFY(d->ButtonOK->isEnabled());
            QTest::keyClick(d->NameEdit, Qt::Key_Return);
        });
        QCOMPARE(GlobalsModule::gSectionName, QString());

        GlobalsModule::gSectionName = "";
        drive(NameBookmarkDialog::instance(), [](QDialog*) {
            auto* d = NameBookmarkDialog::instance();
            QTest::keyClick(d->NameEdit, Qt::Key_X);
            QTest::keyClick(d->NameEdit, Qt::Key_Backspace);
            QVERIFY(!d->ButtonOK->isEnabled());
            d->ButtonCancel->click();
        });
    }

    void confirmAnswersOnlyThroughItsButtonsAndReturnOrEscape()
    {
        QWidget owner;
        Seams::Hooks hooks;
        QList<int> keys{Qt::Key_Space, Qt::Key_A, Qt::Key_Return};
        QString shownQuestion;
        QWidget* shownParent = nullptr;
        hooks.runModal = [&](QDialog* d) {
            d->show();
            shownQuestion = static_cast<ConfirmDialog*>(d)->question->text();
            shownParent = d->parentWidget();
            for (int key : keys) {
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
        QCOMPARE(GlobalsModule::gTheResult, QString("OK"));
        QCOMPARE(shownQuestion, QString("Delete it?"));
        QCOMPARE(shownParent, &owner);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        keys = {Qt::Key_Escape};
        QVERIFY(!ConfirmDialog::ask(&owner, "Delete\rit?"));
        QCOMPARE(shownQuestion, QString("Delete\nit?"));
        QCOMPARE(GlobalsModule::gTheResult, QString("Cancel"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // A stale "OK" and a dialog closed by neither button: still Cancel.
        GlobalsModule::gTheResult = "OK";
        keys = {Qt::Key_Space, Qt::Key_Y};
        QVERIFY(!ConfirmDialog::ask(&owner, "Delete it?"));
        QCOMPARE(GlobalsModule::gTheResult, QString("Cancel"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(NameDialogsTest)
#include "NameDialogsTest.moc"
