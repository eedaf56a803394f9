#include "app/GlobalsModule.h"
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
        InsertLinkDialog* d = InsertLinkDialog::instance();
        d->listPopup->addItems({"Intro", "Chapter 1"});
        d->linkRadio->setChecked(true);
        d->listPopup->setCurrentIndex(1);
        d->show();
        QTest::keyClick(d, Qt::Key_Return);
        flush();
        QCOMPARE(GlobalsModule::gDialogString, QString("F\tChapter 1"));

        d = InsertLinkDialog::instance();
        d->listPopup->addItem("A, b & c");
        d->insertRadio->setChecked(true);
        d->PushButton1_Action();
        flush();
        QCOMPARE(GlobalsModule::gDialogString, QString("T\tA, b & c"));

        d = InsertLinkDialog::instance();
        d->listPopup->addItem("Intro");
        d->PushButton2_Action();
        flush();
        QCOMPARE(GlobalsModule::gDialogString, QString());
    }

    void linkDialogWithoutSectionsOffersNoOK()
    {
        GlobalsModule::gDialogString = "";
        InsertLinkDialog* d = InsertLinkDialog::instance();
        QVERIFY(!d->PushButton1->isEnabled());
        d->PushButton1_Action();
        QVERIFY(GlobalsModule::gDialogString.isEmpty());
        d->listPopup->addItem("Only");
        QVERIFY(d->PushButton1->isEnabled());
        d->PushButton2_Action();
        flush();
    }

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
        Seams::Hooks hooks;
        hooks.beep = [&] { ++beeps; };
        Seams::ScopedHooks scope(hooks);
        GlobalsModule::gFontSize = 12;
        GlobalsModule::gDialogReturn = false;
        FontSizeDialog* d = FontSizeDialog::instance();
        d->show();
        QCOMPARE(d->EditField1->text(), QString("12"));
        d->EditField1->selectAll();
        QTest::keyClick(d->EditField1, Qt::Key_Backspace);
        QTest::keyClicks(d->EditField1, typed);
        QTest::keyClick(d->EditField1, Qt::Key_Return);
        QCOMPARE(d->isVisible(), !accepted);
        QCOMPARE(beeps, accepted ? 0 : 1);
        QCOMPARE(GlobalsModule::gFontSize, size);
        QCOMPARE(GlobalsModule::gDialogReturn, accepted);
        if (!accepted)
            QTest::keyClick(d->EditField1, Qt::Key_Escape);
        flush();
        QVERIFY(!GlobalsModule::gDialogReturn || accepted);
    }

    void fontSizeRefusesEveryOtherKey()
    {
        int beeps = 0;
        Seams::Hooks hooks;
        hooks.beep = [&] { ++beeps; };
        Seams::ScopedHooks scope(hooks);
        GlobalsModule::gFontSize = 12;
        FontSizeDialog* d = FontSizeDialog::instance();
        d->show();
        d->EditField1->end(false);
        QTest::keyClicks(d->EditField1, "a.- ");
        QTest::keyClick(d->EditField1, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(d->EditField1, Qt::Key_Left);
        QCOMPARE(beeps, 6);
        QCOMPARE(d->EditField1->text(), QString("12"));
        d->PushButton2_Action();
        flush();
        QVERIFY(!GlobalsModule::gDialogReturn);
        QCOMPARE(GlobalsModule::gFontSize, 12);
    }

    void infoPaletteFitsItsLines()
    {
        InfoPalette* p = InfoPalette::instance();
        QVERIFY(!p->isVisible());
        QCOMPARE(InfoPalette::instance(), p);
        const QSize before = p->size();
        p->drawIt(); // nothing to show: the size stays
        QCOMPARE(p->size(), before);

        QFont font("Geneva");
        font.setPointSize(9);
        const int h = QFontMetrics(font).height();
        p->s = "Name\tValue";
        p->drawIt();
        QCOMPARE(p->width(), 220);
        QCOMPARE(p->height(), 2 * h + 8);
        QCOMPARE(p->heightFor("a\tb\rc\td\re\tf\rg\th\ri\tj\rk\tl"),
                 h + 4 + 6 * (h + 1) + 1 + 3); // line 2 wraps to one row
        QCOMPARE(p->heightFor("no tab"), 2 * h + 8);

        // Lines set and only repainted, as the section list does: the window
        // fits itself after the paint.
        p->s = "a\tb\rc\td";
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        p->infoCanvas->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(p->height(), p->heightFor(p->s));
        p->close();
        flush();
    }
};

QTEST_MAIN(SmallDialogsTest)
#include "SmallDialogsTest.moc"
