/*
 * Puts the statistics records in order and turns them into cell texts. A fresh table is rearranged
 * by displayOrder, which goes by position. Sorting mixes the total in with the sections, and
 * moveStatsToTop then finds the summary rows by their kind and lifts them out again.
 */
#include "stats/StatsTable.h"

#include "framework/NumberFunctions.h"
#include "framework/TextFunctions.h"
#include "stats/StatsClass.h"

#include <algorithm>

namespace StatsTable {
namespace {

int countOf(const StatsClass& record, int column)
{
    switch (column) {
    case 1:
        return record.chars;
    case 2:
        return record.words;
    case 3:
        return record.lines;
    case 4:
        return record.sentences;
    default:
        return record.pages;
    }
}

const StatsClass& orBlank(const std::shared_ptr<StatsClass>& record)
{
    // Static, so that the reference returned for a null record stays valid after the call.
    static const StatsClass blank;
    return record ? *record : blank;
}

// Moves the first record of the kind to the target index.
void bringTo(Table& table, StatsClass::Row row, qsizetype target)
{
    const auto found = std::find_if(table.begin(), table.end(), [row](const auto& record) {
        return record && record->row == row;
    });
    if (found == table.end() || found - table.begin() <= target)
        return;
    // Rotating moves one record up and shifts those it passes down by one: A, B, Selection becomes
    // Selection, A, B. A plain swap would break the order of the sections.
    std::rotate(table.begin() + target, found, found + 1);
}

} // namespace

Table displayOrder(const Table& table)
{
    if (table.size() < 2)
        return table;
    // Selection, A, B, All Sections becomes Selection, All Sections, A, B.
    Table rows{table.first(), table.last()};
    rows.append(table.mid(1, table.size() - 2));
    return rows;
}

void sortColumns(Table& table, int column, bool reversed)
{
    if (table.size() > 1) {
        const auto outOfOrder = [column, reversed](const std::shared_ptr<StatsClass>& a,
                                                   const std::shared_ptr<StatsClass>& b) {
            // True when b belongs before a.
            const StatsClass& x = orBlank(a);
            const StatsClass& y = orBlank(b);
            if (column == 0)
                return reversed ? TextCompare(x.name, y.name) < 0 : TextCompare(x.name, y.name) > 0;
            return reversed ? countOf(y, column) < countOf(x, column)
                            : countOf(x, column) < countOf(y, column);
        };
        // The arguments are swapped because stable_sort asks whether a goes before b. Equal keys
        // give false both ways, which leaves them in their old order.
        std::stable_sort(table.begin() + 1, table.end(),
                         [&](const auto& a, const auto& b) { return outOfOrder(b, a); });
    }
    moveStatsToTop(table);
}

void moveStatsToTop(Table& table)
{
    // The selection must be moved first. Taken the other way round, lifting it to index 0 could
    // push the total from 1 to 2.
    bringTo(table, StatsClass::Row::Selection, 0);
    bringTo(table, StatsClass::Row::AllSections, 1);
}

QStringList cells(const StatsClass& record)
{
    return {record.name,
            formatCount(record.chars),
            formatCount(record.words),
            formatCount(record.lines),
            formatCount(record.sentences),
            formatCount(record.pages)};
}

QString formatCount(int count)
{
    return Format(count, QStringLiteral(",###;,###;\\-"));
}

int currentSectionRow(const Table& rows, const QString& sectionName)
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i] && rows[i]->row == StatsClass::Row::Section &&
            TextEquals(rows[i]->name, sectionName))
            return int(i);
    return -1;
}

} // namespace StatsTable
