/*
 * Rewrites a text held with its selection and hands back a new Pane, leaving the caller's copy
 * alone. convert first widens the selection to whole paragraphs, then picks one helper by keyword.
 * Most helpers take their limits from rangeOf and move the range's end as the text grows or
 * shrinks, so that the loop stops at the same character as before. Some end with a caret after the
 * last change, others with the reworked range selected. The quote and sentence functions work on
 * plain strings and stand apart from this path.
 */
#include "conversions/TextConversions.h"

#include "framework/Characters.h"
#include "framework/TextFunctions.h"

namespace TextConversions {

namespace {

using namespace Characters;

// The working range of one conversion.
struct Range
{
    int start = 0;  // where the selection afterwards begins
    int search = 0; // where the search begins
    // One past the last character to work on; the loops shift it with each insertion or removal.
    int end = 0;
};

// With a selection the search begins one character early, so that the return ending the paragraph
// before it is found and the first selected line counts as a line start. Without one the range is
// the whole text.
Range rangeOf(const Pane& pane)
{
    if (pane.selLength > 0)
        return {pane.selStart, pane.selStart > 0 ? pane.selStart - 1 : 0,
                pane.selStart + pane.selLength};
    return {pane.selStart, 0, static_cast<int>(pane.text.size())};
}

int find(const QString& text, const QString& what, int from)
{
    return static_cast<int>(text.indexOf(what, from));
}

// Swaps what for with. Without a selection the whole text is done, and the caret goes to 0 only if
// the length changed. With one, the caret lands after the last replacement, or the selection stays
// if nothing matched.
Pane replaceEach(Pane pane, const QString& what, const QString& with)
{
    if (pane.selLength == 0) {
        const int before = static_cast<int>(pane.text.size());
        pane.text.replace(what, with);
        if (pane.text.size() != before)
            pane.selStart = 0;
        return pane;
    }
    Range range = rangeOf(pane);
    int caret = -1;
    // The search resumes behind the inserted text, so a return that became two is not found and
    // doubled again.
    for (int p = find(pane.text, what, range.search); p >= 0 && p < range.end;
         p = find(pane.text, what, p + static_cast<int>(with.size()))) {
        pane.text.replace(p, what.size(), with);
        range.end += static_cast<int>(with.size() - what.size());
        caret = p + static_cast<int>(with.size());
    }
    if (caret >= 0) {
        pane.selStart = caret;
        pane.selLength = 0;
    }
    return pane;
}

// Joins lines into paragraphs: a lone return becomes a space, while returns next to another return
// stay as paragraph breaks. With CR as the line end, "a CR b CR CR c" keeps its double break and
// loses only the first return.
Pane formParagraphs(Pane pane)
{
    Range range = rangeOf(pane);
    QString& t = pane.text;
    int caret = -1;
    for (int p = find(t, kReturn, range.search); p >= 0 && p < range.end;) {
        // Testing p == 0 first also guards the look at p - 1, here and in the branch below.
        const bool keep =
            p == 0 || t.at(p - 1) == kReturn || (p + 1 < t.size() && t.at(p + 1) == kReturn);
        if (keep) {
            p = find(t, kReturn, p + 1);
        } else if (t.at(p - 1) == QLatin1Char(' ')) {
            // The line already ends in a space, so the return is dropped rather than turned into a
            // second one. The following character moves to p, hence the search from p.
            t.remove(p, 1);
            --range.end;
            caret = p;
            p = find(t, kReturn, p);
        } else {
            t[p] = QLatin1Char(' ');
            caret = p + 1;
            p = find(t, kReturn, p + 1);
        }
    }
    if (caret >= 0) {
        pane.selStart = caret;
        pane.selLength = 0;
    }
    return pane;
}

// Selects the reworked range. If nothing was selected, start is the old caret and the selection
// runs from there to the end of the text. The length is held at 0 when removals bring the end
// below start.
Pane selectRange(Pane pane, const Range& range)
{
    pane.selStart = range.start;
    pane.selLength = std::max(range.end - range.start, 0);
    return pane;
}

Pane spaceRuns(Pane pane)
{
    Range range = rangeOf(pane);
    // Searching again from the same p shrinks a run of any length: three spaces become two, then
    // one. Both spaces must lie inside the range.
    for (int p = find(pane.text, QStringLiteral("  "), range.search); p >= 0 && p + 1 < range.end;
         p = find(pane.text, QStringLiteral("  "), p)) {
        pane.text.remove(p, 1);
        --range.end;
    }
    return selectRange(pane, range);
}

// Puts the indent at the start of each line in the range by inserting it after returns.
Pane indentLines(Pane pane, const QString& indent)
{
    Range range = rangeOf(pane);
    const int grow = static_cast<int>(indent.size());
    // The first line of the text has no return before it, so the loop below cannot reach it.
    if (pane.selLength == 0 || pane.selStart == 0) {
        pane.text.insert(0, indent);
        range.end += grow;
    }
    // A return that closes the range is skipped, which leaves the next paragraph alone. With "b"
    // and its return selected at 2 to 4 and a two-space indent, the return at 1 gets the indent,
    // the end moves to 6, and the return now at 5 stops the loop.
    for (int p = find(pane.text, kReturn, range.search); p >= 0 && p + 1 < range.end;
         p = find(pane.text, kReturn, p + 1)) {
        pane.text.insert(p + 1, indent);
        range.end += grow;
    }
    return selectRange(pane, range);
}

// Takes away the leading spaces of each line in the range, however many there are; tabs stay.
Pane unindentLines(Pane pane)
{
    Range range = rangeOf(pane);
    if (pane.selLength == 0 || pane.selStart == 0) {
        while (pane.text.startsWith(QLatin1Char(' '))) {
            pane.text.remove(0, 1);
            --range.end;
        }
    }
    const QString lineSpace = QString(kReturn) + QLatin1Char(' ');
    // p stays on the return while the spaces behind it go one by one.
    for (int p = find(pane.text, lineSpace, range.search); p >= 0 && p + 1 < range.end;
         p = find(pane.text, lineSpace, p)) {
        pane.text.remove(p + 1, 1);
        --range.end;
    }
    return selectRange(pane, range);
}

// Removes ">" at line starts throughout the text, whatever is selected. Nested marks go too, so
// ">>a" becomes "a", but a space ends the run: "> >a" becomes " >a".
Pane emailQuotes(Pane pane)
{
    int caret = -1;
    while (pane.text.startsWith(QLatin1Char('>'))) {
        pane.text.remove(0, 1);
        caret = 0;
    }
    const QString quote = QString(kReturn) + QLatin1Char('>');
    for (int p = find(pane.text, quote, 0); p >= 0; p = find(pane.text, quote, p)) {
        pane.text.remove(p + 1, 1);
        caret = p + 1;
    }
    if (caret >= 0) {
        pane.selStart = caret;
        pane.selLength = 0;
    }
    return pane;
}

// Cuts from each "<" through the next ">" in the whole text, whatever is selected. "a<b>c" has
// them at 1 and 3, so three characters go and the caret lands at 1.
Pane stripHTML(Pane pane)
{
    int caret = -1;
    for (int p = find(pane.text, QStringLiteral("<"), 0); p >= 0;
         p = find(pane.text, QStringLiteral("<"), 0)) {
        const int close = find(pane.text, QStringLiteral(">"), p + 1);
        // A "<" that nothing closes ends the pass instead of looping on it.
        if (close < 0)
            break;
        pane.text.remove(p, close - p + 1);
        caret = p;
    }
    if (caret >= 0) {
        pane.selStart = caret;
        pane.selLength = 0;
    }
    return pane;
}

} // namespace

// Moves the start back to just after a return and the end forward to just after one, or to the
// ends of the text. In "ab CR cd CR ef" (no blanks), selecting only "d" at 4 gives start 3 and
// length 3, the closing return included. The selection must start within the text.
Pane widened(const Pane& pane)
{
    if (pane.selLength <= 0)
        return pane;
    const QString& t = pane.text;
    const int length = static_cast<int>(t.size());
    int start = pane.selStart;
    while (start > 0 && t.at(start - 1) != kReturn)
        --start;
    int end = std::min(pane.selStart + pane.selLength, length);
    while (!(end > 0 && t.at(end - 1) == kReturn) && end < length)
        ++end;
    return {t, start, end - start};
}

// Keywords match exactly, letter case included; an unknown one gives back the text unchanged with
// the widened selection.
Pane convert(const Pane& original, const QString& keyword, const QString& indent)
{
    const Pane pane = widened(original);
    if (keyword == QLatin1String("form paragraphs"))
        return formParagraphs(pane);
    if (keyword == QLatin1String("return"))
        return replaceEach(pane, QString(kReturn), QString(2, kReturn));
    if (keyword == QLatin1String("double return"))
        return replaceEach(pane, QString(2, kReturn), QString(kReturn));
    if (keyword == QLatin1String("line feed"))
        return replaceEach(pane, QString(kLineFeed), QString(kReturn));
    if (keyword == QLatin1String("line feed delete"))
        return replaceEach(pane, QString(kLineFeed), QString());
    if (keyword == QLatin1String("space runs"))
        return spaceRuns(pane);
    if (keyword == QLatin1String("indent"))
        return indentLines(pane, indent);
    if (keyword == QLatin1String("unindent"))
        return unindentLines(pane);
    if (keyword == QLatin1String("email quotes"))
        return emailQuotes(pane);
    if (keyword == QLatin1String("strip HTML"))
        return stripHTML(pane);
    return pane;
}

// Turns each straight mark into a closing one, then reopens those after a space, after a return or
// at the very start. The order matters, since the later steps look for closing marks. Apostrophes,
// as in "don't", thus stay closing.
QString smartQuotes(QString text)
{
    const std::pair<QChar, std::pair<QChar, QChar>> kinds[] = {
        {QLatin1Char('"'), {kOpenDouble, kCloseDouble}},
        {QLatin1Char('\''), {kOpenSingle, kCloseSingle}}};
    for (const auto& [straight, marks] : kinds) {
        const auto& [open, close] = marks;
        text.replace(straight, close);
        text.replace(QString(QLatin1Char(' ')) + close, QString(QLatin1Char(' ')) + open);
        text.replace(QString(kReturn) + close, QString(kReturn) + open);
        if (text.startsWith(close))
            text[0] = open;
    }
    return text;
}

// Opening and closing marks fall together into one straight mark, so their direction is lost.
QString dumbQuotes(QString text)
{
    text.replace(kOpenDouble, QLatin1Char('"'));
    text.replace(kCloseDouble, QLatin1Char('"'));
    text.replace(kOpenSingle, QLatin1Char('\''));
    text.replace(kCloseSingle, QLatin1Char('\''));
    return text;
}

QString smartQuotesInSelection(const QString& original, int start, int length)
{
    QString text = original;
    // Marks are swapped one for one, so positions hold, and a length reaching past the text ends
    // the loop early.
    for (int i = 0; i < length && start + i < text.size(); ++i) {
        const int at = start + i;
        const QChar c = text.at(at);
        if (c != QLatin1Char('"') && c != QLatin1Char('\''))
            continue;
        // i == 0 is tested first, which also avoids reading before the text when the selection
        // starts at 0.
        const bool opens =
            i == 0 || text.at(at - 1) == QLatin1Char(' ') || text.at(at - 1) == kReturn;
        if (c == QLatin1Char('"'))
            text[at] = opens ? kOpenDouble : kCloseDouble;
        else
            text[at] = opens ? kOpenSingle : kCloseSingle;
    }
    return text;
}

// Splits at single spaces and rejoins the same way, so runs of spaces survive as empty fields. The
// first field and each field after a sentence end get Titlecase.
QString sentenceCase2(const QString& text)
{
    const QString opening = QStringLiteral("().?!-'") + kOpenDouble + kCloseDouble + kOpenSingle +
                            kCloseSingle + QLatin1Char('"') + kReturn;
    const QStringList fields = text.split(QLatin1Char(' '));
    QStringList result;
    bool sentence = false;
    for (int i = 0; i < fields.size(); ++i) {
        QString field = fields[i];
        const QChar last = field.isEmpty() ? QChar() : field.back();
        if (i == 0 || sentence) {
            field = Titlecase(field);
            // If the field opens with a quote, bracket or similar mark, Titlecase is applied again
            // to what follows the mark.
            if (!field.isEmpty() && opening.contains(field.at(0)))
                field = field.at(0) + Titlecase(field.mid(1));
        }
        // An empty field (two blanks) keeps the flag, so a sentence end
        // followed by two blanks still starts a sentence.
        if (!field.isEmpty())
            sentence = last == QLatin1Char('.') || last == QLatin1Char('?') ||
                       last == QLatin1Char('!') || last == kReturn;
        result.append(field);
    }
    return result.join(QLatin1Char(' '));
}

} // namespace TextConversions
