// Full statistics of a large document beside wc counting the same text, and
// the running counts of one large section as typing refreshes them.
#include "app/GlobalsModule.h"
#include "document/TextClass.h"
#include "stats/InfoLine.h"
#include "stats/StatsClass.h"
#include "stats/StatsGathering.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

const QStringList kWords{"the",     "writer",     "and",   "a",     "chapter", "of",
                         "night",   "well-known", "river", "said",  "she",     "never",
                         "quietly", "house",      "-",     "light", "again",   "words"};

// A section of about the given number of words: sentences of 4 to 20 words
// and paragraphs of 1 to 6 sentences, with CR line ends.
QString makeSection(QRandomGenerator& random, int words)
{
    QString text;
    text.reserve(words * 7);
    int inSentence = 0;
    int sentenceLength = 4 + int(random.bounded(17));
    int sentencesLeft = 1 + int(random.bounded(6));
    for (int i = 0; i < words; ++i) {
        text += kWords[int(random.bounded(int(kWords.size())))];
        if (++inSentence < sentenceLength) {
            text += u' ';
            continue;
        }
        text += random.bounded(8) == 0 ? QStringLiteral("? ") : QStringLiteral(". ");
        inSentence = 0;
        sentenceLength = 4 + int(random.bounded(17));
        if (--sentencesLeft == 0) {
            text += u'\r';
            sentencesLeft = 1 + int(random.bounded(6));
        }
    }
    return text;
}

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

    QRandomGenerator random(20261221);
    StatsGathering::Sections doc{nullptr};
    QString whole;
    for (int i = 1; i <= sections; ++i) {
        auto section = std::make_shared<TextClass>();
        section->name = QStringLiteral("Section %1").arg(i);
        section->text = makeSection(random, words / sections);
        whole += section->text + u'\r';
        doc.append(section);
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("words.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        QString lines = whole;
        lines.replace(u'\r', u'\n');
        file.write(lines.toUtf8());
    }

    QElapsedTimer timer;
    timer.start();
    const StatsGathering::Table table = StatsGathering::gatherFull(doc, QString());
    const double ours = milliseconds(timer);

    timer.restart();
    QProcess wc;
    wc.start(QStringLiteral("wc"),
             {QStringLiteral("-l"), QStringLiteral("-w"), QStringLiteral("-m"), path});
    wc.waitForFinished(-1);
    const double theirs = milliseconds(timer);

    const StatsClass& total = *table.last();
    std::printf("full statistics, %d sections: %.1f ms (%d words, %d paragraphs, %d chars)\n",
                sections, ours, total.words, total.lines, total.chars);
    std::printf("wc -l -w -m, same text:       %.1f ms (%s)\n", theirs,
                wc.readAllStandardOutput().simplified().constData());
    std::printf("ratio: %.2f (goal: at most 2)\n", theirs > 0 ? ours / theirs : 0.0);

    // The running counts of a 100,000-word section, as one refresh while typing.
    QString large = makeSection(random, 100000);
    timer.restart();
    const QString line = InfoLine::runningCounts(large, large.mid(100, 5000));
    std::printf("running counts of a 100,000-word section: %.2f ms (%s)\n", milliseconds(timer),
                qPrintable(line.simplified()));
    return 0;
}
