#pragma once

#include <QList>
#include <QStringList>

#include <memory>

class StatsClass;

// The rows of the statistics window: their order, sorting and cell texts.
// Pure functions over the zero-based table that the gathering fills.
namespace StatsTable {

using Table = QList<std::shared_ptr<StatsClass>>;

// The records in the order the window lists them after a gathering:
// "Selection", "All Sections", then the sections in table order.
Table displayOrder(const Table& table);

// Sorts records 1 to the last by a column (0 name, 1 chars, 2 words, 3 paras,
// 4 sentences, 5 pages): names A to Z and counts largest first, the other
// way round when reversed. Equal keys keep their order. Then brings the
// summary rows to the top.
void sortColumns(Table& table, int column, bool reversed);

// "Selection" to index 0 and "All Sections" to index 1, the others keeping
// their order.
void moveStatsToTop(Table& table);

// The six cells of a record's row.
QStringList cells(const StatsClass& record);

// A count as the table shows it: digits grouped by thousands, the sign
// dropped, zero as "-".
QString formatCount(int count);

// The row of the current section among rows listed in this order: the first
// section row with that name, or -1.
int currentSectionRow(const Table& rows, const QString& sectionName);

} // namespace StatsTable
