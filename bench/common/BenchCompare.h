#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Side-by-side rows: our time beside the program a user would pick instead,
// run alternately several times, printed as min/median/max with the word
// "faster" or "slower" worked out from the medians.
namespace BenchCompare {

struct Spread
{
    double min = 0;
    double median = 0;
    double max = 0;
};

struct Pair
{
    Spread ours;
    Spread theirs;
    bool theirsRan = false;
};

Spread spread(QList<double> seconds);
// Five unless QL_BENCH_RUNS says otherwise.
int runs();
// Runs ours, theirs, ours, theirs... each answering seconds; theirs answers a
// negative time when its program is missing or fails.
Pair alternate(int runs, const std::function<double()>& ours,
               const std::function<double()>& theirs);
// Wall-clock seconds of a whole process, reading input (a file) when given
// and keeping what it prints in output when given; -1 when it is not
// installed or fails.
double timeProcess(const QString& program, const QStringList& arguments,
                   const QString& input = QString(), QByteArray* output = nullptr);
// The same for a fresh process of this benchmark, so that our side of a row
// is timed as a whole process too: start-up, reading and writing included.
double timeSelf(const QStringList& arguments, const QString& input = QString(),
                QByteArray* output = nullptr);
// The most memory this process has held (its peak resident set), in bytes.
qint64 peakBytes();
// Prints the line a child ends with for its parent's memory row.
void printPeak();
// Runs a child of this or another program that ends with printPeak(); its
// peak in bytes, or -1 when it fails.
qint64 childPeak(const QString& program, const QStringList& arguments);
// "peak 310 MB, 2.6x the text" for a text of that many bytes.
QString peakRow(qint64 peak, qint64 textBytes);
// "2.5x slower" or "3.1x faster", ours against theirs.
QString verdict(double ours, double theirs);
void printRow(const QString& label, const Pair& pair, const QString& theirName);
// A row that times one step inside the program: runs it that many times and
// prints its spread under a label that says so, beside no other program.
void printStep(const QString& label, int runs, const std::function<double()>& step);

} // namespace BenchCompare
