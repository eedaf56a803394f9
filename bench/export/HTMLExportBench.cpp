// Exports a large document to HTML the way the command does, beside pandoc
// converting the same text.
#include "app/App.h"
#include "app/GlobalsModule.h"
#include "document/SectionListBox.h"
#include "document/TextClass.h"
#include "document/docWindow.h"
#include "export/HTMLPrefsClass.h"
#include "framework/Resources.h"
#include "framework/Seams.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kSections = 100;
const char* const kWords[] = {"the",     "quiet", "writer", "opened", "a",     "chapter", "café",
                              "night",   "<",     "river",  "&",      "lamp",  "letters", "under",
                              "morning", "wrote", "again",  "slowly", "house", "\"old\""};

// One section's text: sentences in paragraphs, an address now and then.
QString sectionText(int words, int seed)
{
    QString text;
    text.reserve(words * 7);
    for (int w = 0; w < words; ++w) {
        text += QString::fromUtf8(kWords[(w * 7 + seed) % std::size(kWords)]);
        if (w % 997 == 0)
            text += QStringLiteral(" mail@example.org");
        text += (w % 120 == 119) ? QStringLiteral("\r\r") : QStringLiteral(" ");
    }
    return text;
}

std::unique_ptr<docWindow> makeDocument(int words)
{
    auto doc = std::make_unique<docWindow>();
    doc->setAttribute(Qt::WA_DeleteOnClose, false);
    doc->setWindowTitle(QStringLiteral("Bench"));
    doc->wpText_Open();
    doc->HTMLPrefs = std::make_shared<HTMLPrefsClass>();
    for (int s = 1; s <= kSections; ++s) {
        auto section = std::make_shared<TextClass>();
        section->name = QStringLiteral("Chapter %1").arg(s);
        section->text = sectionText(words / kSections, s);
        doc->theText.append(section);
        doc->topicsList->AddRow(section->name);
    }
    return doc;
}

// The same text as pandoc's input (CommonMark, which pandoc reads in linear
// time): headings, then the paragraphs.
QByteArray markdownOf(const docWindow& doc)
{
    QString text;
    for (int s = 1; s <= doc.ubound(); ++s)
        text += QStringLiteral("# ") + doc.theText[s]->name + QStringLiteral("\n\n") +
                QString(doc.theText[s]->text).replace(QChar(13), QChar(10)) +
                QStringLiteral("\n\n");
    return text.toUtf8();
}

double exportSeconds(docWindow& doc, const QString& settings, const QString& path)
{
    GlobalsModule::gHTMLExport = settings;
    QStringList names;
    for (int s = 1; s <= doc.ubound(); ++s)
        names << doc.theText[s]->name;
    GlobalsModule::gSectionRange = names.join(QChar('\t'));
    Seams::Hooks hooks;
    hooks.saveFile = [&](QWidget*, const QString&, const QString&, const QString&) { return path; };
    Seams::ScopedHooks scoped(hooks);
    QElapsedTimer timer;
    timer.start();
    doc.exportHTMLRoutine();
    return timer.elapsed() / 1000.0;
}

double pandocSeconds(const QString& input, const QString& output)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty())
        return -1;
    QElapsedTimer timer;
    timer.start();
    QProcess pandoc;
    pandoc.start(QStringLiteral("pandoc"),
                 {QStringLiteral("-f"), QStringLiteral("commonmark"), QStringLiteral("-t"),
                  QStringLiteral("html"), QStringLiteral("-s"), QStringLiteral("--metadata"),
                  QStringLiteral("title=Bench"), QStringLiteral("-o"), output, input});
    pandoc.waitForFinished(-1);
    return pandoc.exitCode() == 0 ? timer.elapsed() / 1000.0 : -1;
}

void report(const char* what, double ours, double theirs)
{
    std::printf("%-16s ours %8.3f s", what, ours);
    if (theirs < 0) {
        std::printf("   (pandoc not installed)\n");
        return;
    }
    const double ratio = theirs / ours;
    std::printf("   pandoc %8.3f s   %.1fx %s%s\n", theirs, ratio >= 1 ? ratio : 1 / ratio,
                ratio >= 1 ? "faster" : "slower", ratio >= 20 ? "" : "  (goal: 20x faster)");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int words = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    GlobalsModule::gHTMLSpecialCharTable = {nullptr};
    App::fillHTMLSpecialCharTable(QString::fromUtf8(Resources::data(QStringLiteral("TEXT"), 300)));
    QTemporaryDir dir;
    auto doc = makeDocument(words);
    const QString input = dir.filePath(QStringLiteral("bench.md"));
    QFile file(input);
    if (file.open(QIODevice::WriteOnly))
        file.write(markdownOf(*doc));
    file.close();

    std::printf("%d words in %d sections\n", words, kSections);
    const double theirs = pandocSeconds(input, dir.filePath(QStringLiteral("pandoc.html")));
    report("one file", exportSeconds(*doc, QStringLiteral("T,F,F,T,"), dir.filePath("one.html")),
           theirs);
    QDir().mkpath(dir.filePath(QStringLiteral("pages")));
    report("separate files",
           exportSeconds(*doc, QStringLiteral("F,F,F,T,"), dir.filePath("pages/index.html")),
           theirs);
    return 0;
}
