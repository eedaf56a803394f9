#pragma once

// Every window and dialog the user can reach, and how each is reached: the
// journeys that look at every window walk this one table.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace WindowTable {

// How a window is reached, and the buttons pressed in each dialog that comes
// before it (the last dialog of a row is cancelled).
struct Row
{
    QString name;
    std::function<void()> open;
    QList<QStringList> through = {};
};

// Each row one window; a new window gets a row of its own.
const QList<Row>& rows();

// The start of a journey over the table: the document opened in front, and
// before each window, no answers queued and its first section shown from
// the start.
void openStory(const QString& path);
void showOpening();

// The test data of a journey over the table: one "row" column, a test row
// named after each window.
void addRowData();

// A window's class and title, for a fault's message.
QString nameOf(const QWidget* window);

// Opens a row's window as the user does; each window and dialog that shows
// on the way is shown to look, then closed. Answers the faults look found
// and what went wrong on the way.
using Look = std::function<void(QWidget* window, QStringList& faults)>;
QStringList visit(const Row& row, const Look& look);

// The faults look finds in the front document window, with the date and the
// clock shown on its status line.
QStringList lookAtDocument(const Look& look);

// Fails the running test function on faults, one a line.
void verifyNone(const QStringList& faults);

} // namespace WindowTable
