/*
 * Drives the range dialog, a list of section names whose rows are turned on and off, and checks
 * what it answers. Two routes lead in: the tests of the answer call ask() with a runModal hook
 * that plays the user, while the others fill the shared instance through opened() and work on it
 * with no modal call. State is read back in two ways, from the mark text in column 0 and from the
 * check boxes built on it. The tests close the dialog and then call flush(), so pending deletions
 * are done before the next dialog is asked for.
 */
#include "dialogs/RangeDialog.h"
#include "dialogs/HotHelpStrip.h"
#include "framework/Seams.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>

namespace {

// Filled during static initialisation, before QTEST_MAIN creates the application object, so
// onMark() has to work without one.
const QString on = RangeDialog::onMark();

// Opens the dialog as the document window's range command fills it.
RangeDialog* opened(const QStringList& sections, const QString& range)
{
    RangeDialog* d = RangeDialog::instance();
    d->AddRows(sections, range);
    // Revert works from these two strings, so they must match what AddRows() was given. With
    // sections A, B, C and range "B" the marks start as ".x.", and revertButton_Action() brings
    // them back to that.
    d->originalList = sections.join(u'\t');
    d->originalSelection = range;
    d->show();
    return d;
}

// Reads the stored mark, not the box on screen: a row counts as on only if its text equals the
// tick exactly, so a blank and a stray "?" both come out as a dot.
QString marks(RangeDialog* d)
{
    QString m;
    for (int row = 0; row < d->ListBox1->topLevelItemCount(); ++row)
        m += d->ListBox1->topLevelItem(row)->text(0) == on ? u'x' : u'.';
    return m;
}

// The rows as their check boxes show them: x ticked, . not, ? no box.
QString boxes(RangeDialog* d)
{
    QString m;
    const QAbstractItemModel* rows = d->ListBox1->model();
    for (int row = 0; row < rows->rowCount(); ++row) {
        // An invalid variant means the model offers no check state for the cell, so the view draws
        // no box there; that is kept apart from a box that is merely unticked.
        const QVariant state = rows->index(row, 0).data(Qt::CheckStateRole);
        m += !state.isValid() ? u'?' : state.toInt() == Qt::Checked ? u'x' : u'.';
    }
    return m;
}

// Clicks inside the check indicator alone. The style is asked where it draws the box, because its
// place and size differ between platforms and a click beside it would count as a click on the row.
void clickBox(QTreeWidget* list, int row)
{
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualRect(list->model()->index(row, 0));
    // Without this feature flag the style lays the cell out as having no box, and the rectangle
    // below would be of no use.
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

// Carries out pending deleteLater() calls at once; outside a running event loop they would
// otherwise wait and the old dialog could outlive its test.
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
        QString shown;
        Seams::Hooks hooks;
        // Stands in for the user: notes the marks as the dialog opens, presses OK and hands back
        // the result code that ask() turns into its answer.
        hooks.runModal = [&](QDialog* dialog) {
            auto* d = qobject_cast<RangeDialog*>(dialog);
            shown = marks(d);
            d->OKButton_Action();
            return d->result();
        };
        Seams::ScopedHooks scope(hooks);
        // The range names c before a, yet the answer follows the order of the rows and takes their
        // spelling: rows A and C are on, giving "A\tC".
        QCOMPARE(RangeDialog::ask({"A", "B", "C"}, "c\tGone\ta"), std::optional<QString>("A\tC"));
        QCOMPARE(shown, QString("x.x"));
        flush();
        // OK with no row on answers an empty string, which differs from the nullopt of a cancelled
        // dialog.
        QCOMPARE(RangeDialog::ask({"A", "B"}, ""), std::optional<QString>(""));
        QCOMPARE(shown, QString(".."));
        flush();
        // Letter case is ignored beyond ASCII too; a name is no part of another.
        QCOMPARE(RangeDialog::ask({"Été", "Ete", "Étés"}, "ÉTÉ"), std::optional<QString>("Été"));
        QCOMPARE(shown, QString("x.."));
        flush();
    }

    // A long chapter title shows whole when the dialog opens, as long as
    // half the screen holds it.
    void opensWideEnoughForTheLongestName()
    {
        const QString title = QStringLiteral("Chapter Twelve: The Long Night at the Harbour Wall");
        int shown = 0;
        int needed = 0;
        Seams::Hooks hooks;
        hooks.runModal = [&](QDialog* dialog) {
            auto* d = qobject_cast<RangeDialog*>(dialog);
            d->show();
            if (QTest::qWaitForWindowExposed(d)) {
                QTreeWidget* list = d->ListBox1;
                // The name column begins where its header section does, so the viewport width less
                // that position is the room in which a name can be seen.
                shown = list->viewport()->width() - list->header()->sectionViewportPosition(1);
                needed = list->fontMetrics().horizontalAdvance(title);
            }
            d->cancelButton_Action();
            return d->result();
        };
        Seams::ScopedHooks scope(hooks);
        RangeDialog::ask({"Opening", title}, "");
        flush();
        // Stays 0 if the window was not exposed in time, so a run that measured nothing fails
        // here.
        QVERIFY(needed > 0);
        QVERIFY2(shown > needed, qPrintable(QStringLiteral("%1 of %2").arg(shown).arg(needed)));
    }

    void cancelAnswersNone()
    {
        Seams::Hooks hooks;
        hooks.runModal = [](QDialog* dialog) {
            dialog->show();
            // Escape goes through the dialog's own key handling, which is why it is shown first;
            // the answer must then be nullopt although row A was on.
            QTest::keyClick(dialog, Qt::Key_Escape);
            return dialog->result();
        };
        Seams::ScopedHooks scope(hooks);
        QCOMPARE(RangeDialog::ask({"A"}, "A"), std::nullopt);
        flush();
    }

    void clicksToggleTheSelectedRow()
    {
        RangeDialog* d = opened({"A", "B", "C"}, "B");
        // Making a row current also selects it, and the change of selection is what turns it: row
        // 0 goes on beside B, from ".x." to "xx.".
        d->ListBox1->setCurrentItem(d->ListBox1->topLevelItem(0));
        QCOMPARE(marks(d), QString("xx."));
        d->ListBox1->setCurrentItem(d->ListBox1->topLevelItem(0)); // still selected: no change
        QCOMPARE(marks(d), QString("xx."));
        // Selecting a row again changes nothing, so a double click is the way to turn the row
        // already selected. The signal is emitted directly, without mouse events.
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

    // Every row, on or off, shows a check box; a click in it or the space bar
    // turns that row once, the row selected or not.
    void theOnColumnShowsCheckBoxes()
    {
        RangeDialog* d = opened({"A", "B", "C"}, "B");
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QTreeWidget* list = d->ListBox1;
        QCOMPARE(boxes(d), QString(".x."));
        // Row 2 is not selected yet, so this click could both select the row and tick its box. Two
        // turns would cancel out and leave ".x."; one turn gives ".xx".
        clickBox(list, 2);
        QCOMPARE(marks(d), QString(".xx"));
        QCOMPARE(boxes(d), QString(".xx"));
        list->setCurrentItem(list->topLevelItem(1)); // selecting turns it, as a click on its name
        QCOMPARE(marks(d), QString("..x"));
        // Row 1 is already selected, so no change of selection takes part and the box alone turns
        // it back on.
        clickBox(list, 1);
        QCOMPARE(marks(d), QString(".xx"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(marks(d), QString("..x"));
        // Also with the caret in the name's cell, where a click on the name puts it.
        list->setCurrentIndex(list->model()->index(1, 1));
        QCOMPARE(marks(d), QString("..x"));
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(marks(d), QString(".xx"));
        QTest::keyClick(list, Qt::Key_A);
        QCOMPARE(boxes(d), QString("xxx"));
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
        // Row 1 holds "?" and the other rows are off, so inverting has to give "xxx"; the second
        // inversion then turns the three ticks off.
        QTest::keyClick(d->ListBox1, 'i');
        QCOMPARE(marks(d), QString("xxx")); // every mark other than the tick turns on
        QTest::keyClick(d->ListBox1, Qt::Key_I);
        QCOMPARE(marks(d), QString("..."));
        // Z stands for a key without a command: the marks must stay as they are.
        QTest::keyClick(d->ListBox1, Qt::Key_Z);
        QCOMPARE(marks(d), QString("..."));
        d->revertButton_Action();
        QCOMPARE(marks(d), QString(".x."));
        // Selecting a row turns it, so Revert must leave none selected; a row still selected would
        // not react to being selected again.
        QVERIFY(d->ListBox1->selectedItems().isEmpty());
        d->cancelButton_Action();
        flush();
    }

    void hotHelpStripTexts()
    {
        RangeDialog* d = opened({"A"}, "");
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        // The events are sent straight to the button, so the result does not depend on where the
        // real pointer is. Enter puts up the button's text and Leave empties the strip again.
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
