/*
 * Drives the dialog that reorders section names, through its buttons, move methods, arrow keys and
 * selection. One test goes through ask() with a scripted user in place of the modal loop; the
 * others fill the dialog with opened() and work on it directly. Since instance() hands out a
 * shared dialog, those tests must end with finish(), which closes it and delivers its deferred
 * deletion before the next test adds rows.
 */
#include "dialogs/MoveSectionsDialog.h"
#include "dialogs/HotHelpStrip.h"
#include "framework/Seams.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

MoveSectionsDialog* opened(const QStringList& rows)
{
    MoveSectionsDialog* d = MoveSectionsDialog::instance();
    for (const QString& row : rows)
        d->AddRow(row);
    // Rows added one by one do not go through ask(), so the order that Revert returns to is set by
    // hand, as names joined by tabs.
    d->openingOrder = rows.join(u'\t');
    d->show();
    return d;
}

// Rows are chosen by name and not by position, so the same call works after rows have moved. The
// earlier selection is cleared first, and names that match no row are ignored.
void select(MoveSectionsDialog* d, const QStringList& names)
{
    d->ListBox1->clearSelection();
    for (int row = 0; row < d->ListBox1->topLevelItemCount(); ++row)
        if (names.contains(d->ListBox1->topLevelItem(row)->text(0)))
            d->ListBox1->topLevelItem(row)->setSelected(true);
}

QStringList selected(MoveSectionsDialog* d)
{
    QStringList names;
    for (QTreeWidgetItem* item : d->ListBox1->selectedItems())
        names << item->text(0);
    // Sorting makes the result independent of row order, so a caller has to sort the names it
    // compares with.
    names.sort();
    return names;
}

void finish(MoveSectionsDialog* d)
{
    d->OKButton_Action();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class MoveSectionsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void doneAnswersTheOrderAndClosingAnswersNone()
    {
        std::function<void(MoveSectionsDialog*)> user;
        QString font;
        Seams::Hooks hooks;
        // This takes the place of the modal loop. It calls whatever driver is in user at that
        // moment, so each ask() below runs the lambda assigned just before it.
        hooks.runModal = [&](QDialog* dialog) {
            auto* d = static_cast<MoveSectionsDialog*>(dialog);
            font = d->ListBox1->font().family();
            d->show();
            user(d);
            return d->result();
        };
        Seams::ScopedHooks scope(hooks);
        const QStringList names{"Gamma", "alpha", "Beta"};
        QFont shown;
        shown.setFamily("Serif");
        user = [](MoveSectionsDialog* d) {
            d->sortButton_Action();
            d->OKButton_Action();
        };
        // Sorting ignores case: by character code "alpha" would come after "Gamma". The answer has
        // a tab after each name, the last one included.
        QCOMPARE(MoveSectionsDialog::ask(names, {}, shown),
                 std::optional<QString>("alpha\tBeta\tGamma\t"));
        QCOMPARE(font, QString("Serif"));

        // Revert goes back to the order the dialog opened with.
        user = [](MoveSectionsDialog* d) {
            d->sortButton_Action();
            d->revertButton_Action();
            d->OKButton_Action();
        };
        QCOMPARE(MoveSectionsDialog::ask(names, {}, shown),
                 std::optional<QString>("Gamma\talpha\tBeta\t"));

        // Closing the window gives no answer, so the order sorted just before is discarded.
        user = [](MoveSectionsDialog* d) {
            d->sortButton_Action();
            d->close();
        };
        QVERIFY(!MoveSectionsDialog::ask(names, {}, shown));
    }

    void movesKeepTheSelection_data()
    {
        QTest::addColumn<QStringList>("chosen");
        // The number is an index into the moves array of the test: 0 up, 1 down, 2 top, 3 bottom.
        QTest::addColumn<int>("move");
        QTest::addColumn<QStringList>("order");
        const QStringList bd{"B", "D"};
        const QStringList cd{"C", "D"};
        // Each selected row passes the unselected one above it: B goes over A and D over C.
        QTest::newRow("B D up") << bd << 0 << QStringList({"B", "A", "D", "C", "E"});
        QTest::newRow("B D down") << bd << 1 << QStringList({"A", "C", "B", "E", "D"});
        QTest::newRow("B D top") << bd << 2 << QStringList({"B", "D", "A", "C", "E"});
        QTest::newRow("B D bottom") << bd << 3 << QStringList({"A", "C", "E", "B", "D"});
        // Adjacent selected rows travel as a block, so B drops below both C and D.
        QTest::newRow("C D up") << cd << 0 << QStringList({"A", "C", "D", "B", "E"});
        QTest::newRow("C D down") << cd << 1 << QStringList({"A", "B", "E", "C", "D"});
        // A is already at the top, and that stops the whole move: C stays too, although it has
        // room above.
        QTest::newRow("first row up")
            << QStringList{"A", "C"} << 0 << QStringList({"A", "B", "C", "D", "E"});
        QTest::newRow("last row down")
            << QStringList{"E"} << 1 << QStringList({"A", "B", "C", "D", "E"});
        QTest::newRow("nothing selected")
            << QStringList() << 2 << QStringList({"A", "B", "C", "D", "E"});
    }

    void movesKeepTheSelection()
    {
        QFETCH(QStringList, chosen);
        QFETCH(int, move);
        QFETCH(QStringList, order);
        MoveSectionsDialog* d = opened({"A", "B", "C", "D", "E"});
        select(d, chosen);
        // Disabled buttons cannot be clicked; the moves themselves must do nothing.
        const std::function<void()> moves[] = {[d] { d->doMoveUp(); }, [d] { d->doMoveDown(); },
                                               [d] { d->doTop(); }, [d] { d->doBottom(); }};
        moves[move]();
        QCOMPARE(d->rowTexts(), order);
        // selected() returns sorted names, so the expected ones are sorted as well.
        chosen.sort();
        QCOMPARE(selected(d), chosen);
        finish(d);
    }

    void buttonsFollowTheSelection()
    {
        MoveSectionsDialog* d = opened({"A", "B", "C"});
        // The states are listed in the order Up, Top, Down, Bottom.
        const auto state = [d] {
            return QList<bool>{d->UpButton->isEnabled(), d->topButton->isEnabled(),
                               d->DownButton->isEnabled(), d->botButton->isEnabled()};
        };
        QCOMPARE(state(), QList<bool>({false, false, false, false}));
        select(d, {"B"});
        QCOMPARE(state(), QList<bool>({true, true, true, true}));
        d->doTop(); // now the first row is selected
        QCOMPARE(state(), QList<bool>({false, false, true, true}));
        select(d, {"C"});
        QCOMPARE(state(), QList<bool>({true, true, false, false}));
        // With both end rows selected, Down and Bottom are off while Up and Top stay on.
        select(d, {"A", "C"});
        QCOMPARE(state(), QList<bool>({true, true, false, false}));
        finish(d);
    }

    void arrowKeysMoveOrBeepAtTheEdges()
    {
        int beeps = 0;
        bool option = false;
        Seams::Hooks hooks;
        hooks.beep = [&] { ++beeps; };
        // The hook reads the variable at each call, so setting option later in the test acts like
        // pressing the key.
        hooks.optionKey = [&] { return option; };
        Seams::ScopedHooks scope(hooks);
        MoveSectionsDialog* d = opened({"A", "B", "C"});
        QTest::keyClick(d->ListBox1, Qt::Key_Up); // nothing selected: no move, no beep
        QCOMPARE(beeps, 0);
        select(d, {"B"});
        QTest::keyClick(d->ListBox1, Qt::Key_Down);
        QCOMPARE(d->rowTexts(), QStringList({"A", "C", "B"}));
        // B is now in the last row, so the key beeps and moves nothing.
        QTest::keyClick(d->ListBox1, Qt::Key_Down);
        QCOMPARE(beeps, 1);
        option = true;
        // With the option key held the row goes all the way: B jumps from the last place to the
        // first in one step.
        QTest::keyClick(d->ListBox1, Qt::Key_Up);
        QCOMPARE(d->rowTexts(), QStringList({"B", "A", "C"}));
        QTest::keyClick(d->ListBox1, Qt::Key_Up);
        QCOMPARE(beeps, 2);
        finish(d);
    }

    void sortAndRevert()
    {
        bool option = false;
        Seams::Hooks hooks;
        hooks.optionKey = [&] { return option; };
        Seams::ScopedHooks scope(hooks);
        MoveSectionsDialog* d = opened({"Gamma", "alpha", "Beta"});
        d->sortButton_Action();
        QCOMPARE(d->rowTexts(), QStringList({"alpha", "Beta", "Gamma"}));
        // The same button sorts in reverse while the option key is down.
        option = true;
        d->sortButton_Action();
        QCOMPARE(d->rowTexts(), QStringList({"Gamma", "Beta", "alpha"}));
        QVERIFY(d->ListBox1->selectedItems().isEmpty());
        QVERIFY(!d->UpButton->isEnabled());
        // Revert goes back past both sorts to the order set on opening, not to the one before the
        // last sort.
        d->revertButton_Action();
        QCOMPARE(d->rowTexts(), QStringList({"Gamma", "alpha", "Beta"}));
        finish(d);
    }

    void rowsShowTheirSectionColours()
    {
        MoveSectionsDialog* d = opened({"Red", "Plain", "Unknown"});
        CIDictionary<QColor> colors;
        // The key "red" has to colour the row "Red", so the lookup ignores case.
        colors.setValue("red", QColor(255, 0, 0));
        // Black counts as no colour: the row gets no brush at all, just like a name missing from
        // the list.
        colors.setValue("Plain", QColor(0, 0, 0));
        d->setBgColorList(colors);
        QCOMPARE(d->ListBox1->topLevelItem(0)->background(0).color(), QColor(255, 0, 0));
        QCOMPARE(d->ListBox1->topLevelItem(1)->background(0).style(), Qt::NoBrush);
        QCOMPARE(d->ListBox1->topLevelItem(2)->background(0).style(), Qt::NoBrush);
        select(d, {"Red"});
        d->doMoveDown(); // the colour travels with the name
        QCOMPARE(d->ListBox1->topLevelItem(1)->background(0).color(), QColor(255, 0, 0));
        QCOMPARE(d->ListBox1->topLevelItem(0)->background(0).style(), Qt::NoBrush);
        finish(d);
    }

    void hotHelpFollowsThePointer()
    {
        MoveSectionsDialog* d = opened({"A"});
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        // sendEvent() delivers at once, so the help text can be read on the next line.
        QCoreApplication::sendEvent(d->sortButton, &enter);
        QCOMPARE(d->hotHelp->helpText,
                 QString("Sorts the Sections alphabetically. Alt-click for reverse sort."));
        QCoreApplication::sendEvent(d->sortButton, &leave);
        QCOMPARE(d->hotHelp->helpText, QString());
        // The strip answers for itself with a general hint when the pointer is over it.
        QCoreApplication::sendEvent(d->hotHelp, &enter);
        QCOMPARE(d->hotHelp->helpText, QString("Point at buttons to learn what they do."));
        finish(d);
    }
};

QTEST_MAIN(MoveSectionsDialogTest)
#include "MoveSectionsDialogTest.moc"
