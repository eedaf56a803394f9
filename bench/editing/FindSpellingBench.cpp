// Replace All as the Find dialog runs it (progress window included) and
// spell checking, on generated prose of 100,000 and 1,000,000 words with its
// misspelt words. Spell checking is timed beside "aspell list" as the user
// waits for it: a whole process of ours that reads the word lists and the
// text and lists every word the checker rejects, as aspell's process does.
// Replace All, Utilities > Check Spelling over the whole pane (on its first
// use, when it reads the word lists, and with the lists read at start-up) and
// the wait after each Find Next are timed as steps inside the program; the
// desktop benches set those commands beside sed and aspell. Pairs run
// alternately; each row prints min/median/max.
//   bench_find_spelling [words]
// QL_BENCH_RUNS sets the number of pairs (default 5).
#include "BenchCompare.h"
#include "BenchText.h"

#include "app/GlobalsModule.h"
#include "document/TextClass.h"
#include "find/FindCommands.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "spelling/SpellingCommands.h"
#include "spelling/spellingModule.h"
#include "spelling/spellingWindow.h"
#include "stats/StatsGathering.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <tuple>

namespace {

// The shipped lists, copied to disk as the program keeps them in its
// support folder.
struct ListFiles
{
    QString mainList;
    QString index;
    QString learned;
};

ListFiles copyLists(const QTemporaryDir& dir)
{
    const ListFiles files{dir.filePath(QStringLiteral("EnglishUS.txt")),
                          dir.filePath(QStringLiteral("EnglishUSdx.txt")),
                          dir.filePath(QStringLiteral("userdictionary.txt"))};
    const QString shipped = QStringLiteral(":/res/support/Dictionaries/");
    if (!QFile::copy(shipped + QStringLiteral("EnglishUS.txt"), files.mainList) ||
        !QFile::copy(shipped + QStringLiteral("EnglishUSdx.txt"), files.index))
        qFatal("cannot copy the word lists");
    return files;
}

double secondsSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

std::unique_ptr<docWindow> makeWindow(QStringList texts)
{
    auto doc = std::make_unique<docWindow>();
    doc->setAttribute(Qt::WA_DeleteOnClose, false);
    doc->wpText_Open();
    for (QString& text : texts) {
        auto section = std::make_shared<TextClass>();
        section->name = QStringLiteral("Section %1").arg(doc->theText.size());
        section->text = std::move(text);
        doc->theText.append(section);
        doc->topicsList->AddRow(section->name);
    }
    // An opened document has its statistics, read from the file or counted.
    StatsGathering::loadInfo(doc->theText);
    doc->oldCategory = 0;
    doc->selectRow(0);
    doc->textHasChanged(false);
    doc->show();
    return doc;
}

// The Find dialog's Replace All through every section, window and progress
// window included, or in the section shown alone.
double replaceAll(QStringList texts, bool inSection = false)
{
    auto doc = makeWindow(std::move(texts));
    QApplication::processEvents();
    GlobalsModule::gFindPressed = QStringLiteral("Replace All");
    GlobalsModule::gFindLimit = inSection;
    GlobalsModule::gFindFast = true;
    GlobalsModule::gCaseSensitive = false;
    GlobalsModule::gFind = QStringLiteral("and");
    GlobalsModule::gReplace = QStringLiteral("und");
    QElapsedTimer timer;
    timer.start();
    FindCommands(doc->sectionPane()).FindAndReplaceIt(true);
    const double elapsed = secondsSince(timer);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return elapsed;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(text.toUtf8());
    return path;
}

// Hands every word of the text the checker rejects to found, scanning the
// way the palette scans.
template <typename Found> void eachMisspelt(const QString& text, Found found)
{
    for (qsizetype at = 0;;) {
        const auto bad = spellingModule::findMisspelling(text, at, text.size(), true, true);
        if (bad.start < 0)
            return;
        found(bad.start, bad.length);
        at = bad.scannedTo;
    }
}

// The word lists as they stand, put back when the scope ends: the words a
// run ignores are forgotten again.
class SavedLists
{
public:
    SavedLists()
        : m_lists(spellingModule::mainDict, spellingModule::dictCase, spellingModule::soundxDict)
    {
        spellingModule::mainDict = copy(spellingModule::mainDict);
        spellingModule::dictCase = copy(spellingModule::dictCase);
        spellingModule::soundxDict = copy(spellingModule::soundxDict);
    }
    ~SavedLists()
    {
        std::tie(spellingModule::mainDict, spellingModule::dictCase, spellingModule::soundxDict) =
            m_lists;
    }
    SavedLists(const SavedLists&) = delete;
    SavedLists& operator=(const SavedLists&) = delete;

private:
    using List = std::shared_ptr<CIDictionary<QString>>;
    static List copy(const List& list) { return std::make_shared<CIDictionary<QString>>(*list); }
    std::tuple<List, List, List> m_lists;
};

// Utilities > Check Spelling, then Find Next, until the palette has gone
// through the whole pane and says so; every word it would stop at has been
// ignored (Ignore All) before, as a writer's own names and coinages are.
double wholePane(docWindow& doc)
{
    bool finished = false;
    Seams::Hooks hooks = Seams::hooks();
    hooks.message = [&finished](QWidget*, const Seams::MessageSpec&) {
        finished = true;
        return 0;
    };
    Seams::ScopedHooks answer(hooks);
    doc.wpText->setSelStart(0);
    QElapsedTimer timer;
    timer.start();
    SpellingCommands::checkSpelling(doc.sectionPane());
    spellingWindow::instance()->pbFindNext->click();
    const double elapsed = secondsSince(timer);
    if (!finished)
        std::printf("  (the palette stopped before the end of the pane)\n");
    return elapsed;
}

// Utilities > Check Spelling through the whole pane on its first use: the
// word lists, with the writer's learned words, are read as the command
// waits for them.
double firstUse(docWindow& doc, const ListFiles& lists)
{
    SavedLists saved;
    QElapsedTimer timer;
    timer.start();
    spellingModule::startReading(lists.mainList, lists.index, lists.learned);
    wholePane(doc);
    const double elapsed = secondsSince(timer);
    spellingModule::userDict.clear();
    return elapsed;
}

// Find Next from one unknown word to the next: the wait after each click.
QList<double> clicks(docWindow& doc, int count)
{
    doc.wpText->setSelStart(0);
    SpellingCommands::checkSpelling(doc.sectionPane());
    QPushButton* findNext = spellingWindow::instance()->pbFindNext;
    QList<double> ms;
    QElapsedTimer timer;
    for (int i = 0; i < count; ++i) {
        timer.start();
        findNext->click();
        QApplication::processEvents();
        ms.append(secondsSince(timer) * 1000);
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

// The child process of the spell-checking row: reads the word lists and the
// text file and prints every word the checker rejects, one a line, as
// "aspell list" does.
int listMisspelt(const ListFiles& lists, const QString& textFile)
{
    spellingModule::initSpellingSystem(lists.mainList, lists.index, QString());
    QFile file(textFile);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QString text = QString::fromUtf8(file.readAll());
    QByteArray out;
    eachMisspelt(text, [&](qsizetype start, qsizetype length) {
        out += QStringView(text).sliced(start, length).toUtf8();
        out += '\n';
    });
    return std::fwrite(out.constData(), 1, size_t(out.size()), stdout) == size_t(out.size()) ? 0
                                                                                             : 1;
}

void run(int words, const QTemporaryDir& dir, const ListFiles& lists)
{
    const int runs = BenchCompare::runs();
    const QString prose = BenchText::generate(words);
    const QString textFile = writeFile(dir, QStringLiteral("prose.txt"), prose);
    QString text = prose;
    text.replace(u'\n', u'\r');
    QStringList sections;
    const qsizetype part = text.size() / 1000 + 1;
    for (qsizetype at = 0; at < text.size(); at += part)
        sections.append(text.mid(at, part));
    std::printf("%d words, %lld characters\n", words, qlonglong(text.size()));

    // Replace All beside sed as whole processes is a row of the desktop
    // benches (bench/desktop/run replace-all); here the command's own steps.
    BenchCompare::printStep(QStringLiteral("Replace All, one section"), runs,
                            [&] { return replaceAll({text}); });
    BenchCompare::printStep(QStringLiteral("Replace All in the current section"), runs,
                            [&] { return replaceAll({text}, true); });
    BenchCompare::printStep(QStringLiteral("Replace All, 1000 sections"), runs,
                            [&] { return replaceAll(sections); });

    const QStringList aspellArguments{QStringLiteral("list"), QStringLiteral("--lang=en")};
    const auto aspell = [&] {
        return BenchCompare::timeProcess(QStringLiteral("aspell"), aspellArguments, textFile);
    };
    QByteArray misspelt;
    const auto listRow = BenchCompare::alternate(
        runs,
        [&] {
            return BenchCompare::timeSelf(
                {QStringLiteral("--list"), lists.mainList, lists.index, textFile}, {}, &misspelt);
        },
        aspell);
    BenchCompare::printRow(QStringLiteral("Spell check, whole process with the word lists read, "
                                          "%1 words rejected [goal: at most 1x aspell]")
                               .arg(misspelt.count('\n')),
                           listRow, QStringLiteral("aspell list"));

    // The writer's own names and coinages are known words: Ignore All for the
    // palette that reads nothing, the user dictionary for the one that does.
    writeFile(dir, QFileInfo(lists.learned).fileName(), QString::fromUtf8(misspelt));
    auto doc = makeWindow({text});
    // The palette beside aspell as whole processes is a row of the desktop
    // benches (bench/desktop/run spelling); here its steps.
    BenchCompare::printStep(
        QStringLiteral("Check Spelling palette, whole pane, its first use reading the word lists"),
        runs, [&] { return firstUse(*doc, lists); });
    {
        SavedLists saved;
        eachMisspelt(text, [&text](qsizetype start, qsizetype length) {
            spellingModule::addWord(text.sliced(start, length), false);
        });
        BenchCompare::printStep(
            QStringLiteral("Check Spelling palette, whole pane, the word lists read at start-up"),
            runs, [&] { return wholePane(*doc); });
    }
    const QList<double> ms = clicks(*doc, 200);
    std::printf("Check Spelling palette, Find Next to the next unknown word: p50 %.2f ms, "
                "p95 %.2f ms, max %.2f ms over %lld clicks\n",
                ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.last(), qlonglong(ms.size()));
    std::fflush(stdout);
}

} // namespace

// The child of the memory rows: Replace All through that many words in that
// many sections, or in the first section alone, then the text's size and the
// peak. Each section is made on its own, so that the document holds the only
// copy of the text, as an opened one does.
int replaceChild(int words, int sections, bool inSection)
{
    QStringList texts;
    qint64 bytes = 0;
    for (int k = 0; k < sections; ++k) {
        texts.append(BenchText::generate(words / sections, quint32(20261227 + k)));
        texts.last().replace(u'\n', u'\r');
        bytes += texts.last().size() * qint64(sizeof(QChar));
    }
    const double seconds = replaceAll(std::move(texts), inSection);
    std::printf("replaced in %.3f s\n", seconds);
    std::printf("text %lld\n", static_cast<long long>(bytes));
    BenchCompare::printPeak();
    return 0;
}

void memoryRow(const char* self, int words, int sections, bool inSection = false)
{
    QProcess child;
    QStringList arguments{QStringLiteral("--replace-peak"), QString::number(words),
                          QString::number(sections)};
    if (inSection)
        arguments.append(QStringLiteral("--in-section"));
    child.start(QString::fromLocal8Bit(self), arguments);
    child.waitForFinished(-1);
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    const qint64 text = lines.size() >= 2 ? lines[lines.size() - 2].mid(5).toLongLong() : 0;
    const qint64 peak = lines.isEmpty() ? -1 : lines.last().mid(5).toLongLong();
    const qsizetype timed = lines.size() >= 3 ? lines.size() - 3 : -1;
    const QString what =
        inSection
            ? QStringLiteral("Replace All in the current section, %1M words").arg(words / 1000000)
        : sections == 1
            ? QStringLiteral("Replace All, %1 words in one section").arg(words)
            : QStringLiteral("Replace All, %1 words in %2 sections").arg(words).arg(sections);
    std::printf("memory, %s [goal: at most 3x the text]: %s (%s)\n", qPrintable(what),
                qPrintable(BenchCompare::peakRow(peak, text)),
                timed >= 0 ? lines[timed].constData() : "not timed");
}

int main(int argc, char** argv)
{
    if (argc == 5 && QByteArray(argv[1]) == "--list") {
        QCoreApplication app(argc, argv);
        return listMisspelt({QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), {}},
                            QString::fromLocal8Bit(argv[4]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // sed runs in a UTF-8 locale, as in a user's shell: matching multibyte
    // text without regard to case is part of what it costs there.
    qputenv("LC_ALL", "C.UTF-8");
    QApplication app(argc, argv);
    // The status line counts as in the program's own start-up settings.
    GlobalsModule::gInfoDisplay = true;
    Seams::Hooks hooks;
    hooks.message = [](QWidget*, const Seams::MessageSpec&) { return 0; };
    hooks.beep = [] {};
    Seams::ScopedHooks quiet(hooks);

    QTemporaryDir dir;
    const ListFiles lists = copyLists(dir);
    QElapsedTimer load;
    load.start();
    spellingModule::initSpellingSystem(lists.mainList, lists.index, QString());
    std::printf("word lists: %d words in %.1f ms\n", spellingModule::mainDict->Count(),
                secondsSince(load) * 1000);

    if (argc >= 4 && std::strcmp(argv[1], "--replace-peak") == 0)
        return replaceChild(std::atoi(argv[2]), std::max(1, std::atoi(argv[3])),
                            argc == 5 && std::strcmp(argv[4], "--in-section") == 0);
    const QList<int> sizes =
        argc > 1 ? QList<int>{std::max(1000, std::atoi(argv[1]))} : QList<int>{100000, 1000000};
    for (int words : sizes)
        run(words, dir, lists);
    if (argc == 1) {
        memoryRow(argv[0], 10000000, 1);
        memoryRow(argv[0], 10000000, 1000);
        memoryRow(argv[0], 10000000, 1, true);
    }
    return 0;
}
