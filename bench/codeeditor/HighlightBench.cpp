// Highlights a 50,000-line script with the QLScript definition, line by line as
// the background highlighter does, and reports the time per line and in total.
// Goal on the reference machine: under 50 microseconds a line in a Release build.

#include "codeeditor/lines/HighlightContext.h"
#include "codeeditor/lines/HighlightDefinition.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QFile file(QStringLiteral(":/res/TEXT/1004.xml"));
    HighlightDefinition definition;
    if (!file.open(QIODevice::ReadOnly) ||
        !definition.loadFromXml(QString::fromUtf8(file.readAll()))) {
        std::fprintf(stderr, "the script definition did not load\n");
        return 1;
    }
    const int lineCount = argc > 1 ? std::atoi(argv[1]) : 50000;
    QStringList lines;
    for (int i = 0; i < lineCount; ++i)
        lines << ((i % 7 == 0)
                      ? QStringLiteral("Sub Routine%1(x As Integer)\r").arg(i)
                      : QStringLiteral("\tDim v%1 As String = \"text\" + Str(%1) ' note\r").arg(i));
    QElapsedTimer clock;
    clock.start();
    std::shared_ptr<HighlightContext> context;
    std::size_t segments = 0;
    for (const QString& line : lines) {
        std::vector<TextSegment> words;
        context = definition.highlight(line + u'\r', words, context);
        definition.isBlockStart(line);
        definition.isBlockEnd(line);
        definition.ScanSymbols(line);
        segments += words.size();
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    std::printf("%d lines, %zu segments: %.1f ms, %.2f us a line\n", lineCount, segments, ms,
                ms * 1000.0 / lineCount);
    return 0;
}
