// Full statistics of a large document: as the Statistics command gathers
// them from the document's sections, a step; beside wc counting the same
// text, alternately, a whole process of ours that reads the text file as one
// section and prints its counts, as wc's process does; and the running
// counts of one large section as typing refreshes them.
#include "BenchCompare.h"
#include "BenchText.h"
#include "app/GlobalsModule.h"
#include "document/TextClass.h"
#include "stats/InfoLine.h"
#include "stats/StatsClass.h"
#include "stats/StatsGathering.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int sections = argc > 1 ? QString(argv[1]).toInt() : 1000;
    const int words = argc > 2 ? QString(argv[2]).toInt() : 1000000;
    GlobalsModule::gWordsPerPage = 250;

    // The generated prose cut into sections at paragraph ends, with CR line ends.
    const QString whole = BenchText::generate(words);
    StatsGathering::Sections doc{nullptr};
    const qsizetype step = whole.size() / sections;
    for (qsizetype at = 0, n = 1; at < whole.size(); ++n) {
        const qsizetype next = whole.indexOf(u'\n', qMin(at + step, whole.size() - 1)) + 1;
        const qsizetype end = next > 0 ? next : whole.size();
        auto section = std::make_shared<TextClass>();
        section->name = QStringLiteral("Section %1").arg(n);
        section->text = whole.mid(at, end - at).replace(u'\n', u'\r');
        doc.append(section);
        at = end;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("words.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        file.write(whole.toUtf8());
    }

    const QStringList wcArguments{QStringLiteral("-l"), QStringLiteral("-w"), QStringLiteral("-m"),
                                  path};
    const auto gather = [&] {
        // Counted afresh each run, not from the sections' kept counts.
        for (qsizetype i = 1; i < doc.size(); ++i)
            doc[i]->info.reset();
        QElapsedTimer timer;
        timer.start();
        const StatsGathering::Table table = StatsGathering::gatherFull(doc, QString());
        return std::make_pair(double(timer.nsecsElapsed()) / 1e9, table.last()->words);
    };
    // Beside wc, the whole process below; the gathering is a step.
    BenchCompare::printStep(QStringLiteral("full statistics, %1 words in %2 sections")
                                .arg(gather().second)
                                .arg(doc.size() - 1),
                            BenchCompare::runs(), [&] { return gather().first; });

    QByteArray counted;
    const auto process = BenchCompare::alternate(
        BenchCompare::runs(),
        [&] {
            return BenchCompare::timeProcess(QCoreApplication::applicationDirPath() +
                                                 QStringLiteral("/bench_stats_count"),
                                             {path}, {}, &counted);
        },
        [&] { return BenchCompare::timeProcess(QStringLiteral("wc"), wcArguments); });
    BenchCompare::printRow(QStringLiteral("the text file counted, "
                                          "whole process (%1) [goal: at most 0.5x wc]")
                               .arg(QString::fromUtf8(counted.trimmed())),
                           process, QStringLiteral("wc -l -w -m"));

    // The running counts of a 100,000-word section, as one refresh while typing.
    const QString large = BenchText::generate(100000).replace(u'\n', u'\r');
    QElapsedTimer timer;
    timer.start();
    const QString line = InfoLine::runningCounts(large, large.mid(100, 5000));
    std::printf("running counts of a 100,000-word section: %.2f ms (%s)\n", milliseconds(timer),
                qPrintable(line.simplified()));
    return 0;
}
