#include "dialogs/RangeDialog.h"
#include "app/GlobalsModule.h"
#include "dialogs/HotHelpStrip.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString on = RangeDialog::onMark();

// Opens the dialog as the document window's range command fills it.
RangeDialog* opened(const QStringList& sections, const QString& range)
{
    RangeDialog* d = RangeDialog::instance();
    for (const QString& name : sections)
        d->AddRow(name, range);
    d->originalList = sections.join(u'\t');
    d->originalSelection = range;
    d->show();
    return d;
}

QString marks(RangeDialog* d)
{
    QString m;
    for (int row = 0; row < d->ListBox1->topLevelItemCount(); ++row)
        m += d->ListBox1->topLevelItem(row)->text(0) == on ? u'x' : u'.';
    return m;
}

void flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class RangeDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void opensWithTheStoredRangeAndAnswersTheRowsThatAreOn()
    {
        // "Gone" no longer exists: no row for it, and OK drops it.
        RangeDialog* d = opened({"A", "B", "C"}, "c\tGone\ta");
        QCOMPARE(marks(d), QString("x.x"));
        GlobalsModule::gDialogReturn = false;
        d->OKButton_Action();
        flush();
        QCOMPARE(GlobalsModule::gSectionRange, QString("A\tC"));
        QVERIFY(!GlobalsModule::gDialogReturn);

        d = opened({"A", "B"}, "");
        QCOMPARE(marks(d), QString(".."));
        d->OKButton_Action();
        flush();
        QCOMPARE(GlobalsModule::gSectionRange, QString());
    }

    void cancelOnlyRaisesTheFlag()
    {
        GlobalsModule::gSectionRange = "kept";
        GlobalsModule::gDialogReturn = false;
        RangeDialog* d = opened({"A"}, "A");
        QTest::keyClick(d, Qt::Key_Escape);
        flush();
        QVERIFY(GlobalsModule::gDialogReturn);
        QCOMPARE(GlobalsModule::gSectionRange, QString("kept"));
    }

    void clicksToggleTheSelectedRow()
    {
        RangeDialog* d = opened({"A", "B", "C"}, "B");
        d->ListBox1->setCurrentItem(d->ListBox1->topLevelItem(0));
        QCOMPARE(marks(d), QString("xx."));
        d->ListBox1->setCurrentItem(d->ListBox1->topLevelItem(0)); // still selected: no change
        QCOMPARE(marks(d), QString("xx."));
        emit d->ListBox1->itemDoubleClicked(d->ListBox1->topLevelItem(0), 1);
        QCOMPARE(marks(d), QString(".x."));
        d->ListBox1->setCurrentItem(d->ListBox1->topLevelItem(1));
        QCOMPARE(marks(d), QString("..."));
        d->ListBox1->topLevelItem(2)->setText(0, "?"); // any other mark turns off
        d->ListBox1->setCurrentItem(d->ListBox1->topLevelItem(2));
        QCOMPARE(d->ListBox1->topLevelItem(2)->text(0), QString(" "));
        d->cancelButton_Action();
        flush();
    }

    void bulkCommandsKeysAndRevert()
    {
        RangeDialog* d = opened({"A", "B", "C"}, "B");
        d->ListBox1->setFocus();
        QTest::keyClick(d->ListBox1, Qt::Key_A);
        QCOMPARE(marks(d), QString("xxx"));
        QTest::keyClick(d->ListBox1, Qt::Key_U);
        QCOMPARE(marks(d), QString("..."));
        d->ListBox1->topLevelItem(1)->setText(0, "?");
        QTest::keyClick(d->ListBox1, 'i');
        QCOMPARE(marks(d), QString("xxx")); // every mark other than the tick turns on
        QTest::keyClick(d->ListBox1, Qt::Key_I);
        QCOMPARE(marks(d), QString("..."));
        QTest::keyClick(d->ListBox1, Qt::Key_Z);
        QCOMPARE(marks(d), QString("..."));
        d->revertButton_Action();
        QCOMPARE(marks(d), QString(".x."));
        QVERIFY(d->ListBox1->selectedItems().isEmpty());
        d->cancelButton_Action();
        flush();
    }

    void hotHelpStripTexts()
    {
        RangeDialog* d = opened({"A"}, "");
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(d->InvertButton, &enter);
        QVERIFY(d->hotHelp->helpText.startsWith("Inverts the Selection"));
        QCoreApplication::sendEvent(d->InvertButton, &leave);
        QCOMPARE(d->hotHelp->helpText, QString());
        QTest::mouseMove(d->hotHelp, QPoint(10, 10));
        QCOMPARE(d->hotHelp->helpText, QString("Point at items to learn about what they do."));
        d->cancelButton_Action();
        flush();
    }
};

QTEST_MAIN(RangeDialogTest)
#include "RangeDialogTest.moc"
