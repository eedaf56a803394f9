#pragma once

#include <QString>

class QFont;
class QFontMetrics;
class QPainter;

// The document window's information line: the running counts it shows and
// how a message is cut to the line's width.
namespace InfoLine {

// "     Chars: " ... "  Words: " ... for the pane's text and its selection.
QString runningCounts(const QString& paneText, const QString& selectedText);
// The same from the pane's characters already counted and its length, with
// the selection seen in place rather than copied out of the pane.
QString runningCounts(int paneChars, qsizetype paneLength, QStringView selectedText);

// A count as the information line shows it: digits grouped by thousands,
// zero as the empty text.
QString formatCount(int count);

// The message cut by five characters and "..." appended, again and again,
// until it fits; empty when not even the dots fit.
QString fitted(const QString& message, const QFontMetrics& metrics, int width);

// The font of the status line.
QFont statusFont();

// Draws a text of the status line into an area of the given width and
// height, from x 0 on the baseline at y 10 (lower for a large font); the
// information line cuts its messages to the width, the date and time areas
// are made wide enough for theirs.
void paint(QPainter& painter, int width, int height, const QString& text, bool cutToWidth);

} // namespace InfoLine
