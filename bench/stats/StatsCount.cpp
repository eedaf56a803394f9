// Our side of the whole-process row of bench_stats: a text file decoded as
// File > Import decodes UTF-8 and counted by the statistics' counter, printed
// as wc prints it: lines (paragraphs), words and characters.
//   bench_stats_count FILE
#include "framework/LargeText.h"
#include "stats/TextCounter.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    // Mapped rather than copied: the text is decoded straight from the file.
    const uchar* bytes = file.size() > 0 ? file.map(0, file.size()) : nullptr;
    const QByteArray contents = bytes ? QByteArray() : file.readAll();
    const QByteArrayView view =
        bytes ? QByteArrayView(reinterpret_cast<const char*>(bytes), file.size()) : contents;
    const std::optional<QString> decoded = LargeText::fromUtf8(view);
    const QString text = decoded ? *decoded : QString::fromUtf8(view);
    const TextCounter::Counts counts = TextCounter::countAll(text);
    std::printf("%d %d %d\n", counts.lines, counts.words, counts.chars);
    return 0;
}
