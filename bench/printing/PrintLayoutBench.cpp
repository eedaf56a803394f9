// Time of laying out the print preview's pages: one paragraph of 20,000 and
// 80,000 characters (the second should take about four times the first), a
// section of 300,000 characters in ordinary paragraphs, and a million words
// against the goal of two seconds.
#include "app/GlobalsModule.h"
#include "framework/StyledText.h"
#include "printing/PrintDialog.h"
#include "printing/PrintGlobals.h"
#include "printing/pSnippetClass.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace {

const QStringList kWords{"the",   "writer",  "and",   "a",      "chapter", "of",
                         "night", "river",   "said",  "she",    "never",   "house",
                         "light", "words",   "café",  "naïve",  "quietly", "well-known",
                         "again", "morning", "story", "window", "Zürich",  "because"};

// Sentences of 4 to 20 words; a paragraph ends after 1 to 6 sentences, or
// never when `paragraphs` is false.
QString makeText(QRandomGenerator& random, qsizetype chars, bool paragraphs)
{
    QString text;
    text.reserve(chars + 32);
    int inSentence = 0;
    int sentencesLeft = 1 + int(random.bounded(6));
    int sentenceLength = 4 + int(random.bounded(17));
    while (text.size() < chars) {
        text += kWords[int(random.bounded(int(kWords.size())))];
        if (++inSentence < sentenceLength) {
            text += u' ';
            continue;
        }
        text += random.bounded(6) == 0 ? QStringLiteral(", ") : QStringLiteral(". ");
        inSentence = 0;
        sentenceLength = 4 + int(random.bounded(17));
        if (paragraphs && --sentencesLeft == 0) {
            text += u'\r';
            sentencesLeft = 1 + int(random.bounded(6));
        }
    }
    return text;
}

// Milliseconds of one layout of the text into US letter pages, and the page count.
std::pair<double, int> layout(const QString& text)
{
    TextStyle style;
    style.font = QStringLiteral("Times");
    style.size = 12;
    PrintGlobals::gTheText = text + u'\r';
    PrintGlobals::gTheStyledText = std::make_shared<StyledText>(PrintGlobals::gTheText, style);
    PrintDialog dialog;
    dialog.leftMargin = dialog.rightMargin = dialog.topMargin = dialog.bottomMargin = 72;
    dialog.pageWidth = 612 - 144;
    dialog.pageHeight = 792 - 144;
    dialog.p = QImage(612, 792, QImage::Format_RGB32);
    QElapsedTimer timer;
    timer.start();
    dialog.buildDoc();
    return {double(timer.nsecsElapsed()) / 1e6, dialog.totalPages};
}

// The median of five layouts.
std::pair<double, int> median(const QString& text)
{
    QList<double> times;
    int pages = 0;
    for (int run = 0; run < 5; ++run) {
        const auto [ms, count] = layout(text);
        times.append(ms);
        pages = count;
    }
    std::sort(times.begin(), times.end());
    return {times[2], pages};
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int words = argc > 1 ? QString(argv[1]).toInt() : 1000000;
    GlobalsModule::gPrintPreview = true;
    PrintGlobals::gPrintHeadFoot = {std::make_shared<pSnippetClass>(),
                                    std::make_shared<pSnippetClass>()};
    QRandomGenerator random(20261227);

    const auto [short20k, pages20k] = median(makeText(random, 20000, false));
    const auto [long80k, pages80k] = median(makeText(random, 80000, false));
    std::printf("one paragraph of 20,000 chars: %8.1f ms (%d pages)\n", short20k, pages20k);
    std::printf("one paragraph of 80,000 chars: %8.1f ms (%d pages), %.1fx the 20,000 "
                "[goal: linear, about 4x]\n",
                long80k, pages80k, short20k > 0 ? long80k / short20k : 0.0);

    const auto [section, sectionPages] = median(makeText(random, 300000, true));
    std::printf("300,000 chars in paragraphs:   %8.1f ms (%d pages)\n", section, sectionPages);

    const QString large = makeText(random, qsizetype(words) * 6, true);
    const auto [whole, wholePages] = median(large);
    std::printf("%d words in paragraphs:   %8.1f ms (%d pages) [goal: at most 2,000 ms]\n", words,
                whole, wholePages);
    return 0;
}
