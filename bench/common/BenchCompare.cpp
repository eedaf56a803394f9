/*
 * Times work, whole processes and memory use, and turns the figures into printed rows. alternate()
 * collects the seconds two callbacks answer and reduces them to a Pair, which printRow() words
 * through verdict(). A negative number is the failure signal: timeProcess(), peakBytes() and
 * childPeak() answer -1, and alternate() and peakRow() test for it. printPeak() and childPeak()
 * are the two ends of one text line passed from child to parent, so its "peak " prefix must stay
 * the same in both.
 */
#include "BenchCompare.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>

namespace BenchCompare {

namespace {

QString seconds(const Spread& s)
{
    return QStringLiteral("%1 s (min %2, max %3)")
        .arg(s.median, 0, 'f', 3)
        .arg(s.min, 0, 'f', 3)
        .arg(s.max, 0, 'f', 3);
}

} // namespace

Spread spread(QList<double> seconds)
{
    if (seconds.isEmpty())
        return {};
    // The list came by value, so sorting leaves the caller's order of runs alone.
    std::sort(seconds.begin(), seconds.end());
    const qsizetype n = seconds.size();
    // An even count has no middle run, so the two nearest are averaged: 1, 2, 4 and 9 give (2 + 4)
    // / 2 = 3.
    const double median = n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
    return {seconds.first(), median, seconds.last()};
}

int runs()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QL_BENCH_RUNS", &ok);
    // An unset, non-numeric, zero or negative setting falls back to five.
    return ok && n > 0 ? n : 5;
}

Pair alternate(int runs, const std::function<double()>& ours, const std::function<double()>& theirs)
{
    QList<double> a;
    QList<double> b;
    bool theirsRan = true;
    for (int i = 0; i < runs; ++i) {
        a.append(ours());
        // After one failure theirs is not tried again, while ours still gets its full number of
        // runs.
        if (!theirsRan)
            continue;
        const double t = theirs();
        theirsRan = t >= 0;
        if (theirsRan)
            b.append(t);
    }
    // One failure marks the whole side as not run, even if earlier runs succeeded and left times
    // in b.
    return {spread(a), spread(b), theirsRan && !b.isEmpty()};
}

double timeProcess(const QString& program, const QStringList& arguments, const QString& input,
                   QByteArray* output)
{
    // A path (this benchmark's own, as it was started) is taken as it stands;
    // a bare name is looked for on the PATH.
    const bool installed = program.contains(u'/')
                               ? QFileInfo(program).isExecutable()
                               : !QStandardPaths::findExecutable(program).isEmpty();
    if (!installed)
        return -1;
    QProcess process;
    if (!input.isEmpty())
        process.setStandardInputFile(input);
    // Unwanted output is dropped at the source; otherwise QProcess would buffer all of it in this
    // process.
    if (!output)
        process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    // -1 waits without a time limit. A program that cannot be started makes the wait answer false,
    // so it counts as a failure too.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    // The clock is read before the output is copied, so that copy is not charged to the program.
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (output)
        *output = process.readAllStandardOutput();
    return seconds;
}

double timeSelf(const QStringList& arguments, const QString& input, QByteArray* output)
{
    return timeProcess(QCoreApplication::applicationFilePath(), arguments, input, output);
}

qint64 peakBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The kernel gives this figure in kB: "VmHWM: 2048 kB" is cut to 2048 and becomes 2097152
    // bytes.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

void printPeak()
{
    std::printf("peak %lld\n", static_cast<long long>(peakBytes()));
    std::fflush(stdout);
}

qint64 childPeak(const QString& program, const QStringList& arguments)
{
    QProcess child;
    child.start(program, arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return -1;
    // Trimming drops the final newline, which would otherwise leave an empty last line. Whatever
    // the child printed earlier is ignored.
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    const QByteArray last = lines.isEmpty() ? QByteArray() : lines.last();
    return last.startsWith("peak ") ? last.mid(5).toLongLong() : -1;
}

QString peakRow(qint64 peak, qint64 textBytes)
{
    if (peak < 0)
        return QStringLiteral("peak not measured");
    // Shifting by 20 rounds down to whole MB. The divisor is at least 1, so an empty text cannot
    // divide by zero.
    return QStringLiteral("peak %1 MB, %2x the text (%3 MB)")
        .arg(peak >> 20)
        .arg(double(peak) / double(qMax<qint64>(1, textBytes)), 0, 'f', 2)
        .arg(textBytes >> 20);
}

QString verdict(double ours, double theirs)
{
    if (ours <= 0 || theirs <= 0)
        return QStringLiteral("no comparison");
    // The larger time is divided by the smaller, so the factor is never below 1: 2 s against 6 s
    // reads "3.00x faster", and a tie "1.00x faster".
    return ours <= theirs ? QStringLiteral("%1x faster").arg(theirs / ours, 0, 'f', 2)
                          : QStringLiteral("%1x slower").arg(ours / theirs, 0, 'f', 2);
}

void printRow(const QString& label, const Pair& pair, const QString& theirName)
{
    QString row = QStringLiteral("%1  ours %2").arg(label, seconds(pair.ours));
    if (pair.theirsRan)
        row += QStringLiteral(" / %1 %2: %3")
                   .arg(theirName, seconds(pair.theirs),
                        verdict(pair.ours.median, pair.theirs.median));
    else
        row += QStringLiteral(" / %1: not installed or failed").arg(theirName);
    std::printf("%s\n", qPrintable(row));
    std::fflush(stdout);
}

void printStep(const QString& label, int runs, const std::function<double()>& step)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i)
        times.append(step());
    std::printf("%s (one step)  ours %s\n", qPrintable(label), qPrintable(seconds(spread(times))));
    std::fflush(stdout);
}

} // namespace BenchCompare
