/*
 * Checks the order and wording of the statistics table and the text of the status line. `record`
 * and `fullTable` build small tables with known counts, which go through `displayOrder` or
 * `sortColumns` and come back as a list of names to compare. A row's `row` kind, not its name,
 * marks it as a summary, and one section carries a summary's name to prove that. The `InfoLine`
 * slots check the running counts and the cutting of messages to a width.
 */
#include "stats/StatsTable.h"
#include "stats/InfoLine.h"
#include "stats/StatsClass.h"

#include <QFontMetrics>
#include <QTest>

namespace {

using Row = StatsClass::Row;

// Pages are a tenth of the words, with the fraction dropped; the other counts keep their defaults.
std::shared_ptr<StatsClass> record(const QString& name, int words, Row row = Row::Section)
{
    auto r = std::make_shared<StatsClass>();
    r->name = name;
    r->words = words;
    r->pages = words / 10;
    r->row = row;
    return r;
}

QStringList names(const StatsTable::Table& table)
{
    QStringList list;
    for (const auto& r : table)
        list << r->name;
    return list;
}

// Selection, four sections (one of them named like a summary row), All Sections.
StatsTable::Table fullTable()
{
    // The summary row comes last, as gathered, and its 95 is the sum of the sections: 20 + 50 + 20
    // + 5. "beta" and "Alpha" have equal words, so sorting by words shows what happens to ties.
    return {record("Selection", 0, Row::Selection),
            record("beta", 20),
            record("All Sections", 50),
            record("Alpha", 20),
            record("gamma", 5),
            record("All Sections", 95, Row::AllSections)};
}

} // namespace

class StatsTableTest : public QObject
{
    Q_OBJECT

private slots:
    void displayPutsTheSummaryRowsFirst()
    {
        // The total moves from the end to second place, and the sections keep their order.
        QCOMPARE(
            names(StatsTable::displayOrder(fullTable())),
            QStringList({"Selection", "All Sections", "beta", "All Sections", "Alpha", "gamma"}));
        // A table of one record has no total to move and must come back whole.
        QCOMPARE(StatsTable::displayOrder({record("", 0)}).size(), 1);
    }

    void sortingKeepsTheSummaryRowsOnTop_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<QStringList>("order");
        // Column 2 holds the words, and the unreversed order starts with the most. Names, in
        // column 0, start from A.
        QTest::newRow("words, most first") << 2 << false << QStringList({"beta", "Alpha", "gamma"});
        // "beta" stays ahead of "Alpha" in both directions: reversing turns the comparison round
        // but keeps ties in their former order.
        QTest::newRow("words, fewest first")
            << 2 << true << QStringList({"gamma", "beta", "Alpha"});
        QTest::newRow("names A to Z") << 0 << false << QStringList({"Alpha", "beta", "gamma"});
        QTest::newRow("names Z to A") << 0 << true << QStringList({"gamma", "beta", "Alpha"});
    }

    void sortingKeepsTheSummaryRowsOnTop()
    {
        QFETCH(int, column);
        QFETCH(bool, reversed);
        QFETCH(QStringList, order);
        auto table = fullTable();
        StatsTable::sortColumns(table, column, reversed);
        QCOMPARE(table[0]->row, Row::Selection);
        QCOMPARE(table[1]->row, Row::AllSections);
        // The section named "All Sections" sorts among the sections.
        QStringList sections = names(table.mid(2));
        // Taking out the section with the summary's name leaves three names to compare; its own
        // place is checked below.
        QVERIFY(sections.removeOne("All Sections"));
        QCOMPARE(sections, order);
        // "All Sections" comes before "Alpha" by name and has the most words, 50, so it is first
        // in either column and last of the four when reversed.
        const int lonely = int(names(table.mid(2)).indexOf("All Sections"));
        QCOMPARE(lonely, reversed ? 3 : 0); // first by name and by words
        QCOMPARE(table[2 + lonely]->row, Row::Section);
    }

    void aSingleRecordSortsToItself()
    {
        // With one record there is no second summary row to set aside before sorting.
        StatsTable::Table table{record("", 0)};
        StatsTable::sortColumns(table, 3, false);
        QCOMPARE(table.size(), 1);
    }

    void cellsAndCurrentRow()
    {
        StatsClass r;
        r.name = "Notes";
        r.chars = 1234567;
        r.words = -12345;
        // Thousands are grouped with commas, a negative count loses its sign, and fields left at
        // their defaults show as "-".
        QCOMPARE(StatsTable::cells(r),
                 QStringList({"Notes", "1,234,567", "12,345", "-", "-", "-"}));
        const auto rows = StatsTable::displayOrder({record("Selection", 0, Row::Selection),
                                                    record("Selection", 3),
                                                    record("All Sections", 3, Row::AllSections)});
        // The case of the name is ignored and the summary row of the same name is passed over: row
        // 0 is the selection, row 1 the total and row 2 the section. An unknown name gives -1.
        QCOMPARE(StatsTable::currentSectionRow(rows, "selection"), 2);
        QCOMPARE(StatsTable::currentSectionRow(rows, "missing"), -1);
    }

    void runningCounts()
    {
        QCOMPARE(InfoLine::runningCounts(QString(), QString()), QString("     Chars:   Words: "));
        const QString text = QString(12345, u'x');
        // Words are estimated as characters divided by six, with the fraction dropped: 12345 / 6
        // gives 2057 and 60 / 6 gives 10.
        QCOMPARE(InfoLine::runningCounts(text, QString(60, u'y')),
                 QString("     Chars: 12,345 (60)  Words: 2,057 (10)"));
        // Five and three characters both come to zero words, and a zero is left blank, even inside
        // the brackets.
        QCOMPARE(InfoLine::runningCounts("abcde", "abc"), QString("     Chars: 5 (3)  Words:  ()"));
    }

    void messagesAreCutToTheLine()
    {
        const QFontMetrics metrics(InfoLine::statusFont());
        const QString message = "Automatically backing up the file...";
        QCOMPARE(InfoLine::fitted(message, metrics, 10000), message);
        // Half the full width forces a cut, whatever font the system supplies.
        const int width = metrics.horizontalAdvance(message) / 2;
        const QString cut = InfoLine::fitted(message, metrics, width);
        QVERIFY(cut.endsWith("..."));
        QVERIFY(cut.size() < message.size());
        // The width of the cut text includes its dots, so the whole of it fits the line.
        QVERIFY(metrics.horizontalAdvance(cut) <= width);
        // Narrower than the dots themselves: the loop ends with nothing drawn.
        QCOMPARE(InfoLine::fitted(message, metrics, 1), QString());
        QCOMPARE(InfoLine::fitted(message, metrics, 0), QString());
    }
};

// Font metrics need a GUI application object, which this macro creates.
QTEST_MAIN(StatsTableTest)
#include "StatsTableTest.moc"
