/*
 * Checks three small windows: the dialog that asks for a link or an insert, the font size dialog
 * and the info palette. The two dialogs are run through their static ask(), where a runModal hook
 * receives the dialog, works its controls and returns its result code; the test then compares the
 * optional value that ask() makes of it. Beeps are counted through a second hook. The palette has
 * no answer to give, so its size is compared with heights worked out from font metrics.
 */
#include "dialogs/FontSizeDialog.h"
#include "dialogs/InfoPalette.h"
#include "dialogs/InsertLinkDialog.h"
#include "framework/Seams.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Carries out pending deleteLater() calls at once instead of leaving them to an event loop.
void flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class SmallDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void linkDialogAnswersKindAndSection()
    {
        // The hook refers to this variable, so giving it a new function changes what the next
        // ask() meets without installing the hooks again.
        std::function<void(InsertLinkDialog*)> drive;
        Seams::Hooks hooks;
        hooks.runModal = [&](QDialog* dialog) {
            auto* d = qobject_cast<InsertLinkDialog*>(dialog);
            if (!d)
                return 0;
            drive(d);
            return d->result();
        };
        Seams::ScopedHooks scope(hooks);
        drive = [](InsertLinkDialog* d) {
            // Inside a lambda a failed QVERIFY leaves only the lambda. The dialog is then not
            // accepted, and the check on tag after ask() ends the test.
            QVERIFY(d->linkRadio->isChecked());
            QCOMPARE(d->listPopup->currentText(), QString("Intro"));
            d->listPopup->setCurrentIndex(1);
            d->show();
            // Return has to reach the OK button through the dialog's key handling, which is why
            // the dialog is shown first.
            QTest::keyClick(d, Qt::Key_Return);
        };
        auto tag = InsertLinkDialog::ask({"Intro", "Chapter 1"}, false);
        QVERIFY(tag);
        QVERIFY(!tag->insert);
        QCOMPARE(tag->section, QString("Chapter 1"));

        drive = [](InsertLinkDialog* d) { d->PushButton1_Action(); };
        // True opens the dialog for an insert instead of a link. The name has a comma and an
        // ampersand in it, and must come back whole, neither split nor read as a shortcut mark.
        tag = InsertLinkDialog::ask({"A, b & c"}, true);
        QVERIFY(tag);
        QVERIFY(tag->insert);
        QCOMPARE(tag->section, QString("A, b & c"));

        drive = [](InsertLinkDialog* d) { d->PushButton2_Action(); };
        QVERIFY(!InsertLinkDialog::ask({"Intro"}, false));
    }

    void linkDialogWithoutSectionsOffersNoOK()
    {
        // These start as the opposite of what is expected below, so the test fails if the hook
        // does not run.
        bool okEnabled = true;
        bool stillOpen = false;
        bool okWithSection = false;
        Seams::Hooks hooks;
        hooks.runModal = [&](QDialog* dialog) {
            auto* d = qobject_cast<InsertLinkDialog*>(dialog);
            if (!d)
                return 0;
            d->show();
            okEnabled = d->PushButton1->isEnabled();
            // Calls the action directly, past the disabled button: with no section to choose it
            // must leave the dialog open.
            d->PushButton1_Action();
            stillOpen = d->isVisible();
            // The button follows the list while the dialog is open: the first entry enables it,
            // with no further call in between.
            d->listPopup->addItem("Only");
            okWithSection = d->PushButton1->isEnabled();
            d->PushButton2_Action();
            return d->result();
        };
        Seams::ScopedHooks scope(hooks);
        QVERIFY(!InsertLinkDialog::ask({}, false));
        QVERIFY(!okEnabled);
        QVERIFY(stillOpen);
        QVERIFY(okWithSection);
    }

    // The size column holds what the test ends up with. Refused rows say 12, the size ask() starts
    // from, because the test falls back to it when no value comes back. 999 is the largest size
    // taken; "00" has only digits but amounts to zero and is refused.
    void fontSizeKeyFilterAndRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("size");
        QTest::newRow("18") << "18" << true << 18;
        QTest::newRow("largest") << "999" << true << 999;
        QTest::newRow("too large") << "1000" << false << 12;
        QTest::newRow("zeros") << "00" << false << 12;
        QTest::newRow("empty") << "" << false << 12;
    }

    void fontSizeKeyFilterAndRange()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(int, size);
        int beeps = 0;
        bool stayedOpen = false;
        QString offered;
        Seams::Hooks hooks;
        hooks.beep = [&] { ++beeps; };
        hooks.runModal = [&](QDialog* dialog) {
            auto* d = qobject_cast<FontSizeDialog*>(dialog);
            if (!d)
                return 0;
            d->show();
            offered = d->EditField1->text();
            d->EditField1->selectAll();
            // Removes the offered 12, so the typed digits stand alone; for the empty row this
            // leaves nothing in the field.
            QTest::keyClick(d->EditField1, Qt::Key_Backspace);
            QTest::keyClicks(d->EditField1, typed);
            QTest::keyClick(d->EditField1, Qt::Key_Return);
            stayedOpen = d->isVisible();
            // A refused entry keeps the dialog open, so it has to be cancelled here before ask()
            // can return, which it then does without a value.
            if (stayedOpen)
                QTest::keyClick(d->EditField1, Qt::Key_Escape);
            return d->result();
        };
        Seams::ScopedHooks scope(hooks);
        const std::optional<int> chosen = FontSizeDialog::ask(12);
        QCOMPARE(offered, QString("12"));
        QCOMPARE(stayedOpen, !accepted);
        // A refused entry costs exactly one beep in the whole run, so Backspace and the typing of
        // digits are silent, as is Return on a good size.
        QCOMPARE(beeps, accepted ? 0 : 1);
        QCOMPARE(chosen.value_or(12), size);
        QCOMPARE(chosen.has_value(), accepted);
    }

    void fontSizeRefusesEveryOtherKey()
    {
        int beeps = 0;
        QString kept;
        Seams::Hooks hooks;
        hooks.beep = [&] { ++beeps; };
        hooks.runModal = [&](QDialog* dialog) {
            auto* d = qobject_cast<FontSizeDialog*>(dialog);
            if (!d)
                return 0;
            d->show();
            // Puts the caret behind the 12 with nothing selected; a character that slipped through
            // would show up in the kept text.
            d->EditField1->end(false);
            QTest::keyClicks(d->EditField1, "a.- ");
            QTest::keyClick(d->EditField1, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(d->EditField1, Qt::Key_Left);
            kept = d->EditField1->text();
            d->PushButton2_Action();
            return d->result();
        };
        Seams::ScopedHooks scope(hooks);
        QVERIFY(!FontSizeDialog::ask(12));
        // Six refused keys: the four characters "a", ".", "-" and blank, then Ctrl+V and the Left
        // arrow.
        QCOMPARE(beeps, 6);
        QCOMPARE(kept, QString("12"));
    }

    void infoPaletteFitsItsLines()
    {
        InfoPalette* p = InfoPalette::instance();
        QVERIFY(!p->isVisible());
        QCOMPARE(InfoPalette::instance(), p);
        const QSize before = p->size();
        p->drawIt(); // nothing to show: the size stays
        QCOMPARE(p->size(), before);

        // The expected heights are counted in lines of this font, so it must have the same line
        // height as the font the palette measures with.
        QFont font("Geneva");
        font.setPointSize(9);
        const int h = QFontMetrics(font).height();
        p->s = "Name\tValue";
        p->drawIt();
        QCOMPARE(p->width(), 220);
        // One line comes to h + 4, a row of h + 1, and 3 more. With h = 11 that is 15 + 12 + 3 =
        // 30, or 2 * h + 8.
        QCOMPARE(p->height(), 2 * h + 8);
        QCOMPARE(p->heightFor("a\tb\rc\td\re\tf\rg\th\ri\tj\rk\tl"),
                 h + 4 + 6 * (h + 1) + 1 + 3); // line 2 wraps to one row
        // Text without a TAB still counts as a line and gets the height of one.
        QCOMPARE(p->heightFor("no tab"), 2 * h + 8);

        // Lines set and only repainted, as the section list does: the window
        // fits itself after the paint.
        p->s = "a\tb\rc\td";
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        p->infoCanvas->repaint();
        // The repaint is done when repaint() returns, but the fitting waits for the event loop, so
        // events must run before the height is compared.
        QCoreApplication::processEvents();
        QCOMPARE(p->height(), p->heightFor(p->s));
        p->close();
        flush();
    }
};

QTEST_MAIN(SmallDialogsTest)
#include "SmallDialogsTest.moc"
