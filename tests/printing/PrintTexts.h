#pragma once

#include "TextStyles.h"

#include "printing/PrintGlobals.h"
#include "printing/PrintLayout.h"
#include "printing/PrintPageDrawing.h"

#include <QStringList>

// Words of a proportional font, so that kerning and mixed widths decide the breaks.
inline QString proseText(int words, quint32 seed = 7)
{
    const QStringList vocabulary{"The",
                                 "writer's",
                                 "AVOWAL",
                                 "of",
                                 "Tuesday",
                                 "a",
                                 "well-known",
                                 "river,",
                                 "said",
                                 "quietly.",
                                 "Yes!",
                                 "(maybe)",
                                 "naïve",
                                 "café",
                                 "To",
                                 "WAVE",
                                 "\u201Cquoted\u201D",
                                 "ff"};
    QStringList out;
    for (int i = 0; i < words; ++i) {
        seed = seed * 1103515245u + 12345u;
        out << vocabulary[int((seed >> 16) % vocabulary.size())];
    }
    return out.join(QChar(' '));
}

// Paragraphs of style runs, fonts and sizes changing inside them; some start
// a section or a new page. Long enough to be laid out ahead on worker threads.
inline QList<StyledText> styledParagraphs(int count)
{
    const TextStyle serif = plainStyle(QStringLiteral("DejaVu Serif"), 12);
    const TextStyle sans = plainStyle(QStringLiteral("DejaVu Sans"), 10);
    TextStyle bold = boldStyle(serif);
    bold.size = 14;
    TextStyle italic = sans;
    italic.italic = true;
    const QList<TextStyle> styles{serif, sans, bold, italic};
    QList<StyledText> paragraphs;
    for (int i = 0; i < count; ++i) {
        QString text = proseText(15 + 11 * (i % 13), quint32(i + 1));
        if (i % 13 == 7)
            text.prepend(QStringLiteral("<N>"));
        if (i % 17 == 5)
            text.prepend(QChar(0));
        StyledText paragraph;
        const int runs = 1 + i % 3;
        for (int r = 0; r < runs; ++r) {
            const qsizetype from = text.size() * r / runs;
            const qsizetype to = text.size() * (r + 1) / runs;
            paragraph.appendRun(text.mid(from, to - from), styles[(i + r) % styles.size()]);
        }
        paragraph.appendRun(QString(QChar(13)), styles[i % styles.size()]);
        paragraphs << paragraph;
    }
    return paragraphs;
}

inline StyledText joined(const QList<StyledText>& paragraphs)
{
    StyledText whole;
    for (const StyledText& paragraph : paragraphs)
        for (const StyleRun& run : paragraph.runs())
            whole.appendRun(paragraph.Text().mid(run.start, run.length), run.style);
    return whole;
}

inline void setPrintText(const StyledText& styled)
{
    PrintGlobals::gTheText = styled.Text();
    PrintGlobals::gTheStyledText = std::make_shared<StyledText>(styled);
}

// A run's text as laid out: a line broken after it ends with a line end.
inline QString runText(const PrintLineBreaks::Piece& piece)
{
    return piece.textIn(PrintGlobals::gTheText).toString() +
           (piece.endsLine ? QString(QChar(13)) : QString());
}

// Every laid-out line with the style of each of its runs. Empty runs, and
// the lines left with none, are left out: where a paragraph's line end is
// in the run before the next paragraph's, an empty run of that style opens
// the next line.
inline QStringList laidOutLines(const PrintLayout& layout)
{
    PrintPageDrawing drawing(layout);
    const PrintStyleBank& styles = layout.styles;
    QStringList lines;
    for (int page = 1; page <= layout.totalPages; ++page) {
        const PrintPageLines pageLines = drawing.linesOf(page);
        for (int n = 1; n <= pageLines.lineCount(); ++n) {
            QString text;
            for (const PrintLineBreaks::Piece& piece : pageLines.line(n)) {
                const QString run = runText(piece);
                if (run.isEmpty())
                    continue;
                text += QStringLiteral("[%1 %2%3%4]")
                            .arg(styles.STFont[piece.run])
                            .arg(styles.STSize[piece.run])
                            .arg(styles.STBold[piece.run] ? "b" : "")
                            .arg(styles.STItalic[piece.run] ? "i" : "") +
                        run;
            }
            if (!text.isEmpty())
                lines << text;
        }
    }
    return lines;
}
