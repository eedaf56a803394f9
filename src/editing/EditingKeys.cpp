/*
 * Gives certain keys their own editing behaviour in the pane and swaps neighbouring characters.
 * keyDown tries its cases in a fixed order and returns true once a key is dealt with; false leaves
 * it to the caller. moveCursor works out positions from the text alone, and word deletion and the
 * Control-arrow motions turn its results into selections or caret moves. Most edits select a range
 * and then replace the selection, so the range has to be set first. twiddle instead builds the
 * whole new text and hands it over in one go.
 */
#include "editing/EditingKeys.h"

#include "document/SectionPane.h"
#include "editing/PaneEdits.h"
#include "framework/Characters.h"
#include "framework/EditField.h"
#include "glossary/Glossary.h"
#include "settings/GlobalsModuleSettings.h"

namespace {

using namespace Characters;

bool isDelimiter(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('?') ||
           c == QLatin1Char('!') || c == kReturn;
}

// At the start of the text there is no character, and the null QChar returned matches no quote.
QChar charBefore(const EditField& pane)
{
    const int s = pane.SelStart();
    return s > 0 ? pane.TextBetween(s - 1, s).at(0) : QChar();
}

// There must be a character before the caret; the callers make sure by first matching charBefore
// against a quote.
void replaceBefore(EditField& pane, QChar c)
{
    pane.setSelStart(pane.SelStart() - 1);
    pane.setSelLength(1);
    pane.setSelText(QString(c));
}

// The ends may come in either order, so callers need not know which way the motion went.
void selectRange(EditField& pane, int from, int to)
{
    pane.setSelStart(std::min(from, to));
    pane.setSelLength(std::abs(to - from));
}

// Option-Delete deletes the word before the caret, with Shift the one after.
void deleteWord(EditField& pane, bool forward)
{
    const int caret = pane.SelStart();
    const QString text = pane.Text();
    // In "ab cd" with the caret at 5, going backward gives 3 and deletes "cd". Going forward from
    // 0 also gives 3, so the space after "ab" goes with it.
    selectRange(
        pane,
        forward ? caret : EditingKeys::moveCursor(text, QStringLiteral("wordbackward"), caret),
        forward ? EditingKeys::moveCursor(text, QStringLiteral("wordforward"), caret) : caret);
    pane.setSelText(QString());
}

// Control with an arrow moves (with Shift, selects) to the line's start or
// end, or to the text's.
bool lineMotion(EditField& pane, ushort code, bool shift)
{
    const int start = pane.SelStart();
    const int end = start + pane.SelLength();
    switch (code) {
    case 28: {
        // With Shift the right end of the selection stays fixed, so pressing again extends it
        // further left.
        const int anchor = pane.SelLength() > 0 ? end : start;
        const int target = EditingKeys::moveCursor(pane.Text(), QStringLiteral("startline"), start);
        shift ? selectRange(pane, target, anchor) : pane.setSelStart(target);
        return true;
    }
    case 29: {
        const int target = EditingKeys::moveCursor(pane.Text(), QStringLiteral("endline"), end);
        shift ? selectRange(pane, start, target) : pane.setSelStart(target);
        return true;
    }
    case 30:
        shift ? selectRange(pane, 0, start) : pane.setSelStart(0);
        return true;
    case 31:
        shift ? selectRange(pane, start, pane.Length()) : pane.setSelStart(pane.Length());
        return true;
    default:
        return false;
    }
}

// Control turns the curly quote before the caret straight again.
bool straightenQuote(EditField& pane)
{
    const QChar p = charBefore(pane);
    if (p == kOpenDouble || p == kCloseDouble) {
        replaceBefore(pane, QLatin1Char('"'));
        return true;
    }
    if (p == kOpenSingle || p == kCloseSingle) {
        replaceBefore(pane, QLatin1Char('\''));
        return true;
    }
    return false;
}

// A typed quote opens after a blank or at a line's start and closes
// elsewhere; typed again, it turns round.
void typeSmartQuote(EditField& pane, bool dbl)
{
    const QChar open = dbl ? kOpenDouble : kOpenSingle;
    const QChar close = dbl ? kCloseDouble : kCloseSingle;
    const QChar straight = dbl ? QLatin1Char('"') : QLatin1Char('\'');
    const QChar p = charBefore(pane);
    if (p == open || p == straight)
        replaceBefore(pane, close);
    else if (p == close)
        replaceBefore(pane, open);
    else
        pane.setSelText(
            QString(p.isNull() || p == QLatin1Char(' ') || p == kReturn ? open : close));
}

// How many units of the text the character at a place, or the one just
// before it, takes: two for a pair of surrogates, which is never split.
int widthAt(const QString& text, int p)
{
    return p + 1 < text.size() && text.at(p).isHighSurrogate() && text.at(p + 1).isLowSurrogate()
               ? 2
               : 1;
}

int widthBefore(const QString& text, int p)
{
    return p >= 2 && text.at(p - 1).isLowSurrogate() && text.at(p - 2).isHighSurrogate() ? 2 : 1;
}

} // namespace

namespace EditingKeys {

// Returns the new offset for a motion, kept within 0 and the text's length. An unknown kind gives
// back the position, clamped likewise.
int moveCursor(const QString& text, const QString& kind, int position)
{
    const int length = static_cast<int>(text.size());
    auto at = [&](int i) { return i >= 0 && i < length ? text.at(i) : QChar(); };
    int result = position;
    if (kind == QLatin1String("startline")) {
        // Starting two back skips a return just before the caret, so a caret already at a line's
        // start goes to the line above. In "ab", return, "cd", position 5 gives 3 and position 3
        // gives 0.
        int i = position - 2;
        while (i >= 0 && at(i) != kReturn)
            --i;
        result = i < 0 ? 0 : i + 1;
    } else if (kind == QLatin1String("endline")) {
        // Starting one further on steps over a return at the caret, so a caret at a line's end
        // goes on to the end of the next line.
        int i = std::max(position + 1, 0);
        while (i < length && at(i) != kReturn)
            ++i;
        result = i;
    } else if (kind == QLatin1String("wordforward")) {
        int i = std::max(position, 0);
        while (i < length && at(i) == QLatin1Char(' '))
            ++i;
        while (i < length && !isDelimiter(at(i)))
            ++i;
        // The result lies one past the delimiter that ended the word: from 0 in "ab cd" it is 3,
        // not 2.
        result = i < length ? i + 1 : length;
    } else if (kind == QLatin1String("wordbackward")) {
        // Starting two back steps over the delimiter before the caret, so from 3 in "ab cd" the
        // result is 0 instead of 3 again.
        int i = std::min(position - 2, length - 1);
        while (i > 0 && at(i) == QLatin1Char(' '))
            --i;
        while (i >= 0 && !isDelimiter(at(i)))
            --i;
        result = i < 0 ? 0 : i + 1;
    }
    return std::clamp(result, 0, length);
}

bool keyDown(SectionPane& sectionPane, ushort code, Modifiers modifiers)
{
    EditField& pane = sectionPane.pane();
    // There is no return here: the glossary item is processed first, and the return or space then
    // goes on through the cases below.
    if (GlobalsModule::gAutoExpandGlossary && (code == 13 || code == 32) && !modifiers.shift)
        Glossary::processGlossaryItem(sectionPane);
    // Option comes before the plain Shift case, because with Option-Delete Shift chooses the
    // direction of the word.
    if (modifiers.option) {
        if (code == 8 && pane.SelLength() == 0) {
            deleteWord(pane, modifiers.shift);
            return true;
        }
        if (code == 9) {
            Glossary::processGlossaryItem(sectionPane);
            return true;
        }
    }
    if (modifiers.shift && code == 8 && pane.SelLength() == 0) {
        // Shift-Delete removes the character after the caret, taking both halves of a surrogate
        // pair. At the end of the text nothing is deleted, but the key still counts as handled.
        const int start = pane.SelStart();
        if (start < pane.Length()) {
            pane.setSelLength(widthAt(pane.TextBetween(start, start + 2), 0));
            pane.setSelText(QString());
        }
        return true;
    }
    if (GlobalsModule::gSmartQuotes && modifiers.control && straightenQuote(pane))
        return true;
    if (modifiers.control) {
        if (lineMotion(pane, code, modifiers.shift))
            return true;
        if (code >= '0' && code <= '9') {
            // The digits 1 to 9 stand for items 1 to 9, and 0 for item 10.
            Glossary::doGlossaryItem(sectionPane, code == '0' ? 10 : code - '0');
            return true;
        }
    }
    if (code == 9) {
        pane.setSelText(GlobalsModule::gTabWidth);
        return true;
    }
    if (GlobalsModule::gSmartQuotes && (code == 34 || code == 39)) {
        typeSmartQuote(pane, code == 34);
        return true;
    }
    return false;
}

// Swaps the characters on either side of the caret: "abcd" with the caret at 2 becomes "acbd". At
// the start the first two change places, at the end the last two. The undo snapshot is taken
// before anything changes.
void twiddle(SectionPane& sectionPane)
{
    sectionPane.saveUndo();
    PaneChange change(sectionPane);
    EditField& pane = sectionPane.pane();
    QString text = pane.Text();
    const int length = static_cast<int>(text.size());
    const int start = pane.SelStart();
    const int selected = pane.SelLength();
    const bool oneCharacter = selected == widthAt(text, start);
    // A longer selection swaps its first two characters.
    const int q = selected > 0 && !oneCharacter ? start + widthAt(text, start) : start;
    // The two characters meet at b.
    const int b =
        q == 0 ? widthAt(text, 0) : (q >= length ? length - widthBefore(text, length) : q);
    const int from = b - widthBefore(text, b);
    const int right = std::min(widthAt(text, b), length - b);
    // The length counts units, so a lone surrogate pair passes the first test with 2; the second
    // catches it, as nothing is left to the right of b.
    if (length < 2 || right <= 0)
        return; // a single character has nothing to change places with
    text = text.left(from) + text.mid(b, right) + text.mid(from, b - from) + text.mid(b + right);
    PaneEdits::replaceKeepingStyles(pane, text);
    if (selected == 0) {
        // At the ends the caret stays where it was; elsewhere it lands between the swapped
        // characters, which may differ in width.
        pane.setSelStart(q == 0 || q >= length ? q : from + right);
        pane.setSelLength(0);
    } else {
        // One character selected goes left with its swap and stays selected.
        pane.setSelStart(from);
        pane.setSelLength(oneCharacter ? right : selected);
    }
}

} // namespace EditingKeys
