// Exports a large document to HTML the way the command does, beside pandoc
// converting the same text, in one section, 100 and 1,000 sections: each as a
// whole process that opens the document file and exports it, beside pandoc's
// whole process, and the export alone as a step; then the peak memory of the
// export of 10M words, each in a process of its own.
#include "BenchCompare.h"

#include "app/App.h"
#include "app/GlobalsModule.h"
#include "document/Document.h"
#include "document/HTMLPrefsClass.h"
#include "document/TextClass.h"
#include "export/HTMLExport.h"
#include "formats/FileSettings.h"
#include "framework/Resources.h"
#include "framework/Seams.h"
#include "lifecycle/fileModule.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"
#include "window/fileModuleWindows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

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

std::unique_ptr<docWindow> makeDocument(int words, int sections)
{
    auto doc = std::make_unique<docWindow>();
    doc->setAttribute(Qt::WA_DeleteOnClose, false);
    doc->setWindowTitle(QStringLiteral("Bench"));
    doc->wpText_Open();
    doc->HTMLPrefs = std::make_shared<HTMLPrefsClass>();
    for (int s = 1; s <= sections; ++s) {
        auto section = std::make_shared<TextClass>();
        section->name = QStringLiteral("Chapter %1").arg(s);
        section->text = sectionText(words / sections, s);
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

const QString kOneFile = QStringLiteral("one-file");
const QString kSeparate = QStringLiteral("separate");

double exportSeconds(docWindow& doc, const QString& settings, const QString& path)
{
    doc.HTMLPrefs->oneFile = settings == kOneFile;
    doc.HTMLPrefs->lcase = true;
    QStringList names;
    for (int s = 1; s <= doc.ubound(); ++s)
        names << doc.theText[s]->name;
    Seams::Hooks hooks;
    hooks.saveFile = [&](QWidget*, const QString&, const QString&, const QString&) { return path; };
    Seams::ScopedHooks scoped(hooks);
    QElapsedTimer timer;
    timer.start();
    HTMLExport::exportSections(
        doc.sectionPane(), names,
        {GlobalsModule::returnSupportFileLocation(QStringLiteral("HTML Templates")),
         GlobalsModule::returnDefaultTemplate(QString()),
         GlobalsModule::returnDefaultTemplate(QStringLiteral("TOC Template"))});
    return double(timer.nsecsElapsed()) / 1e9;
}

double pandocSeconds(const QString& input, const QString& output)
{
    return BenchCompare::timeProcess(
        QStringLiteral("pandoc"),
        {QStringLiteral("-f"), QStringLiteral("commonmark"), QStringLiteral("-t"),
         QStringLiteral("html"), QStringLiteral("-s"), QStringLiteral("--metadata"),
         QStringLiteral("title=Bench"), QStringLiteral("-o"), output, input});
}

qint64 textBytes(const docWindow& doc)
{
    qint64 bytes = 0;
    for (int s = 1; s <= doc.ubound(); ++s)
        bytes += doc.theText[s]->text.size() * qint64(sizeof(QChar));
    return bytes;
}

// One export in a process of its own, as the writer runs it: the document
// file opened as the program opens it, then exported.
int exportFileChild(const QString& file, const QString& settings, const QString& path)
{
    auto document = std::make_unique<Document>();
    FileSettings read = fileModule::programSettings();
    if (!fileModule::loadTheDocumentXML(*document, file, false, read).isEmpty())
        return 1;
    docWindow doc(std::move(document));
    doc.setAttribute(Qt::WA_DeleteOnClose, false);
    if (!doc.HTMLPrefs)
        doc.HTMLPrefs = std::make_shared<HTMLPrefsClass>();
    exportSeconds(doc, settings, path);
    return 0;
}

// Both layouts of one document: each export as a whole process of ours
// (start-up, opening the document file and the export) beside pandoc's whole
// process on the same text, alternately; then the export alone, in an opened
// document, as a step.
void compare(const QTemporaryDir& dir, int words, int sections)
{
    auto doc = makeDocument(words, sections);
    const QString input = dir.filePath(QStringLiteral("bench.md"));
    QFile file(input);
    if (file.open(QIODevice::WriteOnly))
        file.write(markdownOf(*doc));
    file.close();
    const QString document = dir.filePath(QStringLiteral("bench.qll"));
    if (!fileModule::saveTheDocumentXML(doc.get(), document, QStringLiteral("QLL1.0")).isEmpty())
        return;
    const QString size = QStringLiteral("%1 words in %2 sections").arg(words).arg(sections);
    const auto pandoc = [&] {
        return pandocSeconds(input, dir.filePath(QStringLiteral("pandoc.html")));
    };
    // Each export writes into a folder of its own, as a writer's first export
    // does, rather than over the pages of the run before.
    int run = 0;
    const auto freshFolder = [&] {
        const QString folder =
            dir.filePath(QStringLiteral("export-%1-%2").arg(sections).arg(++run));
        QDir().mkpath(folder);
        return folder + QStringLiteral("/index.html");
    };
    const int runs = BenchCompare::runs();
    for (const QString& settings : {kOneFile, kSeparate}) {
        if (settings == kSeparate && sections == 1)
            continue;
        const char* layout = settings == kOneFile ? "one file" : "separate files";
        BenchCompare::printRow(
            QStringLiteral("%1, whole process, %2 [goal: 20x faster]").arg(layout, size),
            BenchCompare::alternate(
                runs,
                [&] {
                    return BenchCompare::timeSelf(
                        {QStringLiteral("--export"), document, settings, freshFolder()});
                },
                pandoc),
            QStringLiteral("pandoc"));
        BenchCompare::printStep(
            QStringLiteral("  %1, %2, the export alone in an opened document").arg(layout, size),
            runs, [&] { return exportSeconds(*doc, settings, freshFolder()); });
    }
    std::fflush(stdout);
}

// The child of a memory row: one export, then its peak.
int exportChild(int words, int sections, const QString& settings)
{
    QTemporaryDir dir;
    auto doc = makeDocument(words, sections);
    QDir().mkpath(dir.filePath(QStringLiteral("pages")));
    exportSeconds(*doc, settings, dir.filePath(QStringLiteral("pages/index.html")));
    std::printf("text %lld\n", static_cast<long long>(textBytes(*doc)));
    BenchCompare::printPeak();
    return 0;
}

void memoryRow(const char* self, int words, int sections, const QString& settings)
{
    const auto text = textBytes(*makeDocument(words, sections));
    const qint64 peak = BenchCompare::childPeak(
        QString::fromLocal8Bit(self),
        {QStringLiteral("--child"), QString::number(words), QString::number(sections), settings});
    std::printf("memory, %s, %d words in %d sections [goal: at most 3x the text]: %s\n",
                settings == kOneFile ? "one file" : "separate files", words, sections,
                qPrintable(BenchCompare::peakRow(peak, text)));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    GlobalsModule::gHTMLSpecialCharTable = {nullptr};
    App::fillHTMLSpecialCharTable(QString::fromUtf8(Resources::data(QStringLiteral("TEXT"), 300)));
    if (argc == 5 && std::strcmp(argv[1], "--export") == 0)
        return exportFileChild(QString::fromLocal8Bit(argv[2]), QString::fromLatin1(argv[3]),
                               QString::fromLocal8Bit(argv[4]));
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
        return exportChild(std::atoi(argv[2]), std::atoi(argv[3]), QString::fromLatin1(argv[4]));
    const int words = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir dir;
    for (const int sections : {1, 100, 1000})
        compare(dir, words, sections);
    for (const int sections : {1, 1000})
        memoryRow(argv[0], 10 * words, sections, kOneFile);
    memoryRow(argv[0], 10 * words, 1000, kSeparate);
    return 0;
}
