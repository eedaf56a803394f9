// Writes the documents the desktop rows open, and the plain text their peers
// read, into a folder; a file already there is kept.
//   bench_desktop_documents FOLDER
#include "BenchDocument.h"
#include "BenchText.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

struct Planned
{
    const char* file;
    int words;
    int wordsPerSection;
    double caretAt;
};

// The 1M-word documents share one text, which one-1M.txt holds as well; the
// caret stands at the start, the middle or the end of the first section.
const Planned planned[] = {
    {"one-1M.qll", 1000000, 1000000, 0},     {"one-1M-middle.qll", 1000000, 1000000, 0.5},
    {"one-1M-end.qll", 1000000, 1000000, 1}, {"sections-1M.qll", 1000000, 1000, 0},
    {"two-500k.qll", 1000000, 500000, 0},    {"one-10M.qll", 10000000, 10000000, 0}};

QStringList paragraphs(int words)
{
    return BenchText::generate(words).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool writeText(const QString& path, const QStringList& paragraphs)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write((paragraphs.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) > 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_desktop_documents FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QString text = folder + QStringLiteral("one-1M.txt");
    if (!QFileInfo::exists(text) && !writeText(text, paragraphs(1000000)))
        return 1;
    for (const Planned& document : planned) {
        const QString path = folder + QLatin1String(document.file);
        if (QFileInfo::exists(path))
            continue;
        std::printf("writing %s\n", qPrintable(path));
        std::fflush(stdout);
        if (!BenchDocument::write(path, paragraphs(document.words), document.wordsPerSection,
                                  document.caretAt))
            return 1;
    }
    return 0;
}
