/*
 * Composes the running counts and paints them, or another text, into an area of the status line.
 * The pane's characters are counted once, then joined with figures for the selection in brackets.
 * The word figures are worked out by quickWords from text lengths alone, so no text is scanned for
 * them. Painting clears the area first and can shorten the text with fitted.
 */
#include "stats/InfoLine.h"

#include "framework/DialogFonts.h"
#include "framework/NumberFunctions.h"
#include "stats/TextCounter.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace InfoLine {
namespace {

constexpr int kBaseline = 10;

} // namespace

QString formatCount(int count)
{
    return Format(count, QStringLiteral("#,###,###"));
}

QString runningCounts(const QString& paneText, const QString& selectedText)
{
    return runningCounts(TextCounter::countEm(QStringLiteral("C"), paneText), paneText.size(),
                         selectedText);
}

QString runningCounts(int paneChars, qsizetype paneLength, QStringView selectedText)
{
    using TextCounter::quickWords;
    QString selectionChars;
    QString selectionWords;
    // With no selection both strings stay empty, so neither pair of brackets appears.
    if (!selectedText.isEmpty()) {
        selectionChars =
            QStringLiteral(" (%1)").arg(formatCount(TextCounter::countChars(selectedText)));
        selectionWords = QStringLiteral(" (%1)").arg(formatCount(quickWords(selectedText.size())));
    }
    return QStringLiteral("     Chars: ") + formatCount(paneChars) + selectionChars +
           QStringLiteral("  Words: ") + formatCount(quickWords(paneLength)) + selectionWords;
}

QString fitted(const QString& message, const QFontMetrics& metrics, int width)
{
    const QString dots = QStringLiteral("...");
    QString line = message;
    // Five characters go and three dots come back, so a message of 13 characters is tried at 11,
    // 9, 7, 5 and 3. At 3 only the dots are left, and if they are still too wide the result is
    // empty.
    while (metrics.horizontalAdvance(line) > width) {
        if (line.size() <= dots.size())
            return QString(); // not even the dots fit
        line = line.left(line.size() - 5) + dots;
    }
    return line;
}

QFont statusFont()
{
    return DialogLayout::smallFont();
}

void paint(QPainter& painter, int width, int height, const QString& text, bool cutToWidth)
{
    // Erasing comes before the test for empty text, so an empty text wipes out the one shown
    // before.
    painter.eraseRect(0, 0, width, height);
    if (text.isEmpty())
        return;
    // The painter's pen is the area's text colour, which reads on what the
    // erase filled.
    painter.setFont(statusFont());
    const QFontMetrics metrics(painter.font());
    // Lower for a font too large to stand on the usual baseline.
    const int baseline = std::max(kBaseline, metrics.ascent() + 1);
    painter.drawText(0, baseline, cutToWidth ? fitted(text, metrics, width) : text);
}

} // namespace InfoLine
