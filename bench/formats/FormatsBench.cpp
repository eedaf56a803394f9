/*
 * Times saving and opening generated documents of several shapes, with a bare XML parse of the
 * same file as the yardstick. With no recognised command, main runs measure for one size after
 * another. measure first saves a file, which the later steps then read, and afterwards launches
 * this same program again with "open" and "open-peak", so that opening is also judged as a process
 * of its own. Steps answer true or false, and a false becomes a negative time that makes measure,
 * and so the exit code, report failure.
 */
#include "BenchCompare.h"
#include "BenchText.h"

#include "document/Document.h"
#include "document/TextClass.h"
#include "formats/FileSettings.h"
#include "formats/XmlDocument.h"
#include "formats/XmlDocumentReader.h"
#include "lifecycle/fileModule.h"
#include "stats/StatsGathering.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

// The generated prose cut into sections of about the same number of words.
QStringList sectionTexts(int words, int sections)
{
    // One character replaces another, so the length that sets the step below is unchanged.
    const QString prose = BenchText::generate(words).replace(u'\n', u'\r');
    QStringList texts;
    texts.reserve(sections);
    // With more sections than characters the division gives 0; the cut would then stay on the
    // first space and leave nearly all the prose to the last section.
    const qsizetype step = qMax<qsizetype>(1, prose.size() / sections);
    qsizetype at = 0;
    for (int n = 1; n <= sections; ++n) {
        qsizetype end = n == sections ? prose.size() : qMin(prose.size(), at + step);
        // Moves the cut on to a space so that no word is split; the space opens the next piece.
        // "aa bbb cc" in 3 sections has a step of 3: the cut at 3 moves to 6, giving "aa bbb",
        // then " cc", then an empty text, as the prose has run out.
        while (end < prose.size() && prose.at(end) != u' ')
            ++end;
        texts.append(prose.mid(at, end - at));
        at = end;
    }
    return texts;
}

bool writeDocument(const QString& file, int words, int sections)
{
    QStringList texts = sectionTexts(words, sections);
    Document document;
    for (int n = 1; n <= sections; ++n) {
        auto section = std::make_shared<TextClass>();
        section->name = QStringLiteral("Chapter %1").arg(n);
        // Moved out of the list, so that a large text is not held a second time while the document
        // is saved.
        section->text = std::move(texts[n - 1]);
        document.theText.append(section);
    }
    texts.clear();
    const QString error =
        fileModule::saveTheDocumentXML(document, file, QStringLiteral("QLL1.0"), FileSettings());
    if (!error.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return error.isEmpty();
}

bool openDocument(const QString& file)
{
    Document document;
    FileSettings settings;
    settings.recount = [](TextClass& section) { StatsGathering::loadInfo(section); };
    const QString error = fileModule::loadTheDocumentXML(document, file, false, settings);
    // A load without an error still fails if it yields no section.
    const bool ok = error.isEmpty() && document.ubound() > 0;
    if (!ok)
        std::fprintf(stderr, "open failed: %s\n", qPrintable(error));
    return ok;
}

bool bareParse(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(in.readAll());
    qint64 characters = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters)
            characters += reader.text().size();
    }
    // The loop also ends at malformed XML, so the error has to be asked for here.
    return !reader.hasError() && characters > 0;
}

// The document tree's bytes for each byte of the file.
double treeRatio(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = in.readAll();
    XmlDocument document;
    XmlDocumentReader::Error error;
    if (!XmlDocumentReader::parse(text, document, error))
        return 0;
    return double(document.memoryUsed()) / double(text.size());
}

// A failed step gives -1, which no real time can equal, so callers can tell it by its sign.
template <typename Step> double seconds(Step step)
{
    QElapsedTimer clock;
    clock.start();
    const bool ok = step();
    return ok ? double(clock.nsecsElapsed()) / 1e9 : -1;
}

BenchCompare::Spread timedRuns(const std::function<bool()>& step)
{
    QList<double> times;
    for (int run = 0; run < BenchCompare::runs(); ++run)
        times.append(seconds(step));
    return BenchCompare::spread(times);
}

void printSpread(const QString& label, const BenchCompare::Spread& spread)
{
    std::printf("%-34s min %8.3f  median %8.3f  max %8.3f s\n", qPrintable(label), spread.min,
                spread.median, spread.max);
}

// Set by main before the first measure, which starts this program again by that path.
const char* self = nullptr;

// One size: save, open and a bare parse of the saved file, medians of several
// runs; then opening as a whole process beside expat's xmlwf checking the
// same file, alternately, and the peak memory of that process.
bool measure(const QTemporaryDir& dir, int words, int sections)
{
    const QString file = dir.filePath(QStringLiteral("Bench %1 %2.qll").arg(words).arg(sections));
    const QString size = QStringLiteral("%1 words, %2 sections").arg(words).arg(sections);
    // Must come first: it leaves the file that the steps below read, each run writing it anew.
    const BenchCompare::Spread save =
        timedRuns([&] { return writeDocument(file, words, sections); });
    const BenchCompare::Spread open = timedRuns([&] { return openDocument(file); });
    const BenchCompare::Spread parse = timedRuns([&] { return bareParse(file); });
    printSpread(QStringLiteral("save (with generating) ") + size, save);
    printSpread(QStringLiteral("open ") + size, open);
    printSpread(QStringLiteral("bare XML parse ") + size, parse);
    const qint64 bytes = QFileInfo(file).size();
    // A parse that failed has a negative median, and the ratio is then printed as 0.
    std::printf("  file %lld bytes; open / parse %.2f; tree %.1fx the file\n",
                static_cast<long long>(bytes), parse.median > 0 ? open.median / parse.median : 0.0,
                treeRatio(file));
    const QString program = QString::fromLocal8Bit(self);
    BenchCompare::printRow(
        QStringLiteral("open, whole process, ") + size + QStringLiteral(" [goal: at most 3x]"),
        BenchCompare::alternate(
            BenchCompare::runs(),
            [&] {
                return BenchCompare::timeProcess(program, {QStringLiteral("open"), file});
            },
            [&] { return BenchCompare::timeProcess(QStringLiteral("xmlwf"), {file}); }),
        QStringLiteral("xmlwf"));
    const qint64 peak = BenchCompare::childPeak(program, {QStringLiteral("open-peak"), file});
    // The row's wording is changed because the peak is set against the file's bytes here.
    std::printf("  memory of the open [goal: at most 4x the file]: %s\n",
                qPrintable(BenchCompare::peakRow(peak, bytes).replace("the text", "the file")));
    std::fflush(stdout);
    QFile::remove(file);
    // Only the three timings made in this process decide the result; the xmlwf row and the peak do
    // not.
    return save.min >= 0 && open.min >= 0 && parse.min >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("write"))
        return writeDocument(args[4], args[2].toInt(), args[3].toInt()) ? 0 : 1;
    if (args.size() == 3 && args[1] == QLatin1String("open"))
        return openDocument(args[2]) ? 0 : 1;
    if (args.size() == 3 && args[1] == QLatin1String("open-peak")) {
        // Kept until the peak is printed, so a failed open still reports its memory before the
        // exit code tells of it.
        const bool opened = openDocument(args[2]);
        BenchCompare::printPeak();
        return opened ? 0 : 1;
    }
    if (args.size() == 3 && args[1] == QLatin1String("parse"))
        return bareParse(args[2]) ? 0 : 1;
    self = argv[0];
    QTemporaryDir dir;
    bool ok = true;
    // measure stands before ok so that the remaining sizes still run after a failure.
    for (const int words : {100000, 1000000, 10000000})
        ok = measure(dir, words, 1000) && ok;
    // The same word counts as above in a single section, which separates the cost of the text from
    // that of the number of sections.
    ok = measure(dir, 1000000, 1) && ok;
    ok = measure(dir, 10000000, 1) && ok;
    ok = measure(dir, 1000000, 1000000) && ok; // a section per word: the tree's worst shape
    return ok ? 0 : 1;
}
