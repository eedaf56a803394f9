// Export as Text as the menu command runs it (sections combined, inserts
// expanded, codes removed, the file written): as a whole process of ours
// beside "pandoc -t plain" turning the same text into plain text from
// CommonMark, which it reads in linear time, and as a step in an opened
// document.
#include "BenchCompare.h"
#include "BenchText.h"
#include "app/GlobalsModule.h"
#include "dialogs/RangeDialog.h"
#include "document/TextClass.h"
#include "framework/Seams.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"
#include "window/dragClass.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Chapters of prose with the codes writers put in them: bookmarks, links,
// tabs and page breaks.
QString chapterText(QStringView prose, int chapter)
{
    const QString codes = QStringLiteral("<bookmark Scene %1><tab><N>").arg(chapter);
    QString text;
    text.reserve(prose.size() + prose.size() / 50);
    qsizetype from = 0;
    for (qsizetype at = prose.indexOf(u'\n', 2000); at >= 0 && at + 1 < prose.size();
         at = prose.indexOf(u'\n', at + 2000)) {
        text.append(prose.sliced(from, at + 1 - from)).append(codes);
        from = at + 1;
    }
    text.append(prose.sliced(from)).replace(u'\n', u'\r');
    return text + QStringLiteral("<link Chapter 1><bookmark>");
}

void addChapters(docWindow& doc, int words, int sections)
{
    const QString prose = BenchText::generate(words);
    QStringList names;
    qsizetype at = 0;
    for (int n = 1; n <= sections; ++n) {
        // Each section ends at the paragraph end after its share of the prose.
        const qsizetype share = qMax(at, prose.size() / sections * n);
        const qsizetype found = n == sections ? -1 : prose.indexOf(u'\n', share);
        const qsizetype end = found < 0 ? prose.size() : found + 1;
        auto section = std::make_shared<TextClass>();
        section->name = QStringLiteral("Chapter %1").arg(n);
        section->text = chapterText(QStringView(prose).sliced(at, end - at), n);
        doc.theText.append(section);
        doc.topicsList->AddRow(section->name);
        names.append(section->name);
        at = end;
    }
    doc.theSectionRange = names.join(u'\t');
}

// The dialogs answered as a user would: OK, over the range offered (every
// section), so that the export runs.
int pressOK(QDialog* dialog)
{
    if (auto* range = qobject_cast<RangeDialog*>(dialog))
        range->OKButton_Action();
    return int(QDialog::Accepted);
}

void run(int words, int sections, const QString& folder)
{
    docWindow doc;
    addChapters(doc, words, sections);
    const QString ours = folder + QStringLiteral("/ours.txt");
    Seams::Hooks hooks;
    hooks.runModal = pressOK;
    hooks.saveFile = [&](QWidget*, const QString&, const QString&, const QString&) { return ours; };
    Seams::ScopedHooks scoped(hooks);

    // Pandoc reads the same prose as it stands.
    const QString input = folder + QStringLiteral("/input.txt");
    {
        QFile file(input);
        if (file.open(QIODevice::WriteOnly))
            file.write(BenchText::generate(words).toUtf8());
    }
    const QString size = QStringLiteral("%1 words in %2 sections").arg(words).arg(sections);
    // Beside pandoc, a whole process of ours: it makes the document and
    // exports it, as the memory row's child does.
    BenchCompare::printRow(
        QStringLiteral("Export as Text, whole process, %1").arg(size),
        BenchCompare::alternate(
            BenchCompare::runs(),
            [&] {
                return BenchCompare::timeSelf(
                    {QStringLiteral("--child"), QString::number(words), QString::number(sections)});
            },
            [&] {
                return BenchCompare::timeProcess(
                    QStringLiteral("pandoc"),
                    {QStringLiteral("--from=commonmark"), QStringLiteral("--to=plain"),
                     QStringLiteral("-o"), folder + QStringLiteral("/pandoc.txt"), input});
            }),
        QStringLiteral("pandoc -f commonmark -t plain"));
    BenchCompare::printStep(
        QStringLiteral("Export as Text, %1, the command in an opened document").arg(size),
        BenchCompare::runs(), [&] {
            QElapsedTimer timer;
            timer.start();
            doc.HandleMenuCommand(QStringLiteral("ExportasText"), 0);
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            if (QFileInfo(ours).size() == 0)
                std::printf("  (the export wrote nothing)\n");
            return seconds;
        });
}

// The child of the memory row: one export, then the text's size and its peak.
int exportChild(int words, int sections)
{
    QTemporaryDir folder;
    docWindow doc;
    addChapters(doc, words, sections);
    const QString path = folder.filePath(QStringLiteral("ours.txt"));
    Seams::Hooks hooks;
    hooks.runModal = pressOK;
    hooks.saveFile = [&](QWidget*, const QString&, const QString&, const QString&) { return path; };
    Seams::ScopedHooks scoped(hooks);
    doc.HandleMenuCommand(QStringLiteral("ExportasText"), 0);
    qint64 text = 0;
    for (int n = 1; n <= doc.ubound(); ++n)
        text += doc.theText[n]->text.size() * qint64(sizeof(QChar));
    std::printf("text %lld\n", static_cast<long long>(text));
    BenchCompare::printPeak();
    return 0;
}

void memoryRow(const char* self, int words, int sections)
{
    QProcess child;
    child.start(QString::fromLocal8Bit(self),
                {QStringLiteral("--child"), QString::number(words), QString::number(sections)});
    child.waitForFinished(-1);
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    const qint64 text = lines.size() >= 2 ? lines[lines.size() - 2].mid(5).toLongLong() : 0;
    const qint64 peak = lines.isEmpty() ? -1 : lines.last().mid(5).toLongLong();
    std::printf("memory, Export as Text, %d words in %d sections [goal: at most 3x the text]: "
                "%s\n",
                words, sections, qPrintable(BenchCompare::peakRow(peak, text)));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    GlobalsModule::gDragClassItem = std::make_shared<dragClass>();
    if (argc == 4 && QByteArray(argv[1]) == "--child")
        return exportChild(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());
    QTemporaryDir folder;
    if (argc > 1) {
        const int words = QByteArray(argv[1]).toInt();
        run(words, argc > 2 ? QByteArray(argv[2]).toInt() : qMax(1, words / 10000), folder.path());
        return 0;
    }
    for (int words : {100000, 1000000})
        run(words, words / 10000, folder.path());
    memoryRow(argv[0], 10000000, 1000);
    return 0;
}
