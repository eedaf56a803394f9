/*
 * Prints lines from top to bottom, moving a baseline down by the rows each line took, and stops
 * when the next baseline would leave the block or the page. The returned index is the last line
 * handled, so printing can resume one after it.
 */
#include "codeeditor/lines/CodeEditFieldPrinter.h"

#include "codeeditor/lines/EditGraphics.h"
#include "codeeditor/lines/LineManager.h"

CodeEditFieldPrinter::CodeEditFieldPrinter(EditGraphics* g, const GapBuffer* buffer,
                                           LineManager* lines, quint32 defaultColor,
                                           bool displayInvisible)
    : TextStorage(buffer), lines(lines), g(g), defaultColor(defaultColor),
      displayInvisible(displayInvisible)
{
}

int CodeEditFieldPrinter::DrawBlock(int x, int y, int width, int height,
                                    std::optional<DataRange> range, bool wrap, bool lineNumbers)
{
    if (!g)
        return -1;
    const int first = range ? range->offset : 0;
    const int last = range ? range->offset + range->length() : lines->Count() - 1;
    int gutter = 0;
    if (lineNumbers)
        gutter = int(g->StringWidth(QString::number(last + 1) + QLatin1Char('.')) + 4);
    // Text is placed by its baseline, so the first one lies an ascent below the top.
    double baseline = y + g->TextAscent();
    const int textX = x + gutter;
    for (int i = first; i <= last; ++i) {
        const std::shared_ptr<TextLine> line = lines->getLine(i);
        if (!line)
            continue;
        const int rows = line->PrinterPaint(*TextStorage, *g, textX, baseline, width - gutter,
                                            defaultColor, displayInvisible, wrap);
        if (lineNumbers) {
            const QString digits = QString::number(i + 1);
            g->ForeColor = 0x888888;
            g->DrawString(digits, int(textX - g->StringWidth(digits + QLatin1Char('.')) - 2),
                          baseline);
            g->ForeColor = 0xCCCCCC;
            g->DrawLine(textX - 2, baseline - g->TextAscent(), textX - 2,
                        baseline - g->TextAscent() + rows * g->TextHeight());
        }
        baseline += rows * g->TextHeight();
        if (y + height < baseline || g->Height() < baseline)
            return i;
    }
    return last;
}
