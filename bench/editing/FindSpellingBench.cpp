// Replace All as the Find dialog runs it (progress window included) beside
// sed, and spell checking beside aspell: listing every misspelt word of a
// text, and the Check Spelling palette walking a whole pane. Pairs run
// alternately; each row prints min/median/max of both sides.
#include "app/GlobalsModule.h"
#include "document/SectionListBox.h"
#include "document/TextClass.h"
#include "document/docWindow.h"
#include "editing/spellingModule.h"
#include "editing/spellingWindow.h"
#include "framework/EditField.h"
#include "framework/Seams.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QString kMainList = QStringLiteral(":/res/support/Dictionaries/EnglishUS.txt");
const QString kIndex = QStringLiteral(":/res/support/Dictionaries/EnglishUSdx.txt");

QStringList knownWords()
{
    QFile file(kMainList);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList words;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QByteArray word = line.trimmed();
        // Lower-case words only, so that both checkers know them.
        if (word.size() > 1 && word == word.toLower() && !word.contains('\''))
            words.append(QString::fromUtf8(word));
    }
    return words;
}

// About the given number of words in sentences and paragraphs with CR line
// ends; misspelt words (two letters swapped) at the given rate per hundred.
QString makeText(QRandomGenerator& random, const QStringList& words, int count, int misspelt)
{
    QString text;
    text.reserve(qsizetype(count) * 9);
    int inSentence = 0;
    for (int i = 0; i < count; ++i) {
        QString word = words[int(random.bounded(int(words.size())))];
        if (int(random.bounded(100)) < misspelt && word.size() > 3)
            std::swap(word[1], word[2]);
        if (inSentence == 0)
            word[0] = word[0].toUpper();
        text += word;
        if (++inSentence < 12) {
            text += random.bounded(10) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
            continue;
        }
        inSentence = 0;
        text += random.bounded(5) == 0 ? QStringLiteral(".\r") : QStringLiteral(". ");
    }
    return text;
}

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Spread
{
    double min, median, max;
};

Spread spread(QList<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return {runs.first(), runs[runs.size() / 2], runs.last()};
}

// Runs ours and theirs alternately and prints both with the ratio in words.
void row(const char* name, int pairs, const std::function<double()>& ours,
         const std::function<double()>& theirs, const char* theirName)
{
    QList<double> a, b;
    for (int i = 0; i < pairs; ++i) {
        a.append(ours());
        b.append(theirs());
    }
    const Spread o = spread(a), t = spread(b);
    const double ratio = o.median / t.median;
    std::printf("%s\n  ours   %8.1f ms median (min %.1f, max %.1f)\n"
                "  %-6s %8.1f ms median (min %.1f, max %.1f)\n"
                "  ours / theirs = %.2f: %.2fx %s\n",
                name, o.median, o.min, o.max, theirName, t.median, t.min, t.max, ratio,
                ratio >= 1 ? ratio : 1 / ratio, ratio > 1 ? "slower" : "faster");
    std::fflush(stdout);
}

double runProcess(const QString& program, const QStringList& arguments, const QString& input)
{
    QProcess process;
    process.setStandardInputFile(input);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    process.waitForFinished(-1);
    return milliseconds(timer);
}

std::unique_ptr<docWindow> makeWindow(const QStringList& texts)
{
    auto doc = std::make_unique<docWindow>();
    doc->setAttribute(Qt::WA_DeleteOnClose, false);
    doc->wpText_Open();
    for (const QString& text : texts) {
        auto section = std::make_shared<TextClass>();
        section->name = QStringLiteral("Section %1").arg(doc->theText.size());
        section->text = text;
        doc->theText.append(section);
        doc->topicsList->AddRow(section->name);
    }
    doc->oldCategory = 0;
    doc->selectRow(0);
    doc->textHasChanged(false);
    doc->show();
    return doc;
}

// The Find dialog's Replace All through every section, window and progress
// window included.
double replaceAll(const QStringList& texts)
{
    auto doc = makeWindow(texts);
    QApplication::processEvents();
    GlobalsModule::gFindPressed = QStringLiteral("Replace All");
    GlobalsModule::gFindLimit = false;
    GlobalsModule::gFindFast = true;
    GlobalsModule::gCaseSensitive = false;
    GlobalsModule::gFind = QStringLiteral("and");
    GlobalsModule::gReplace = QStringLiteral("und");
    QElapsedTimer timer;
    timer.start();
    doc->FindAndReplaceIt(true);
    const double elapsed = milliseconds(timer);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return elapsed;
}

QString writeFile(const QTemporaryDir& dir, const char* name, QString text)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(text.replace(u'\r', u'\n').toUtf8());
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int words = argc > 1 ? std::max(1000, atoi(argv[1])) : 1000000;
    const int pairs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    Seams::Hooks hooks;
    hooks.message = [](QWidget*, const Seams::MessageSpec&) { return 0; };
    hooks.beep = [] {};
    Seams::ScopedHooks quiet(hooks);

    QRandomGenerator random(20261227);
    const QStringList list = knownWords();
    const QString text = makeText(random, list, words, 5);
    const QString clean = makeText(random, list, words, 0);
    QStringList sections;
    for (qsizetype at = 0; at < text.size(); at += text.size() / 1000)
        sections.append(text.mid(at, text.size() / 1000));
    QTemporaryDir dir;
    const QString textFile = writeFile(dir, "text.txt", text);
    const QString cleanFile = writeFile(dir, "clean.txt", clean);
    std::printf("%d words, %lld characters, %d pairs\n", words, qlonglong(text.size()), pairs);

    const QString sed = QStringLiteral("sed");
    const QStringList sedArguments{QStringLiteral("s/and/und/gI")};
    row(
        "Replace All, one section", pairs, [&] { return replaceAll({text}); },
        [&] { return runProcess(sed, sedArguments, textFile); }, "sed");
    row(
        "Replace All, 1000 sections", pairs, [&] { return replaceAll(sections); },
        [&] { return runProcess(sed, sedArguments, textFile); }, "sed");

    QElapsedTimer load;
    load.start();
    spellingModule::initSpellingSystem(kMainList, kIndex, QString());
    std::printf("word lists: %d words in %.1f ms\n", spellingModule::mainDict->Count(),
                milliseconds(load));
    const QString aspell = QStandardPaths::findExecutable(QStringLiteral("aspell"));
    if (aspell.isEmpty()) {
        std::printf("aspell is not installed: spelling rows skipped\n");
        return 0;
    }
    const QStringList aspellArguments{QStringLiteral("list"), QStringLiteral("--lang=en")};
    row(
        "Spell check, every misspelt word", pairs,
        [&] {
            QElapsedTimer timer;
            timer.start();
            int found = 0;
            for (qsizetype at = 0;; ++found) {
                const auto bad = spellingModule::findMisspelling(text, at, text.size(), true, true);
                if (bad.start < 0)
                    break;
                at = bad.scannedTo;
            }
            const double elapsed = milliseconds(timer);
            static bool shown = false;
            if (!shown)
                std::printf("  %d misspelt words found\n", found);
            shown = true;
            return elapsed;
        },
        [&] { return runProcess(aspell, aspellArguments, textFile); }, "aspell");
    auto pane = makeWindow({clean});
    row(
        "Check Spelling palette, whole pane", pairs,
        [&] {
            spellingWindow* palette = spellingWindow::instance();
            palette->init(pane->wpText);
            pane->wpText->setSelStart(0);
            QElapsedTimer timer;
            timer.start();
            palette->findNext();
            return milliseconds(timer);
        },
        [&] { return runProcess(aspell, aspellArguments, cleanFile); }, "aspell");
    return 0;
}
