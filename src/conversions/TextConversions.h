#pragma once

#include <QString>

// The Convert submenu's rewrites as functions of a text and its selection,
// so the window can put the result into the pane in one edit.
namespace TextConversions {

struct Pane
{
    QString text;
    int selStart = 0;
    int selLength = 0;
};

// Widens a non-empty selection to whole paragraphs.
Pane widened(const Pane& pane);
// Runs the conversion named by keyword ("form paragraphs", "return", "double
// return", "line feed", "line feed delete", "space runs", "indent",
// "unindent", "email quotes", "strip HTML") on the widened selection, or on
// the whole text when nothing is selected. indent is the indent text.
Pane convert(const Pane& pane, const QString& keyword, const QString& indent);

// Quote conversions of the whole text; the length never changes.
QString smartQuotes(QString text);
QString dumbQuotes(QString text);
// The selection form of straight to curly: the first character of the
// selection counts as a start whatever stands before it.
QString smartQuotesInSelection(const QString& text, int start, int length);

// Sentence case of a lower-case text.
QString sentenceCase2(const QString& text);

} // namespace TextConversions
