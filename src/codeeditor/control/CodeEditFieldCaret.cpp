// Caret movement, line selection and the character-class scans.
#include "codeeditor/control/CodeEditField.h"

#include "codeeditor/lines/LineManager.h"
#include "codeeditor/lines/TextLine.h"
#include "codeeditor/syntax/CharCount.h"
#include "codeeditor/text/GapBuffer.h"
#include "framework/Seams.h"

#include <QRegularExpression>

// While a key event is being handled, the modifiers stored with that event decide; otherwise the
// live keyboard state is asked. A key released before the event is processed therefore does not
// change what the keystroke means.
bool CodeEditField::shiftKeyDown() const
{
    return handlingKeyEvent ? bool(currentModifiers & Qt::ShiftModifier) : Seams::shiftKey();
}

bool CodeEditField::commandKeyDown() const
{
    return handlingKeyEvent ? bool(currentModifiers & Qt::ControlModifier) : Seams::commandKey();
}

// Offset just after the last character of the line's text, before its delimiter. A line with end
// offset 12 and a two-character delimiter gives 10; a line that does not exist gives 0.
int CodeEditField::lineTextEnd(int line) const
{
    const std::shared_ptr<TextLine> l = lines->getLine(line);
    return l ? l->EndOffset() - l->delimiterLength : 0;
}

// In a shift selection mCaretPos is the fixed end, and this returns the opposite one. For a
// selection from 5 to 8, the result is 5 when mCaretPos is 8, and 8 when mCaretPos is 5.
int CodeEditField::movingEnd() const
{
    return mSelStart < mCaretPos ? mSelStart : mSelStart + mSelLength;
}

void CodeEditField::moveCaretLeft()
{
    if (shiftKeyDown()) {
        const int e = movingEnd();
        int e2 = e - 1;
        if (commandKeyDown()) {
            e2 = CharPosAtLineNum(LineNumAtCharPos(e));
            // Already at the line start: leave the selection and the desired column as they are.
            if (e2 == e)
                return;
        } else if (optionKeyDown()) {
            e2 = previousNonAlpha(e);
        } else if (e == 0) {
            return;
        }
        // The length is signed here. With the fixed end at 5, moving to 3 passes (3, 2), while
        // shrinking a selection from 8 to 7 passes (7, -2).
        changeSelection(e2, mCaretPos - e2);
        ViewToCharPos(e2);
    } else if (mSelLength > 0) {
        // Without shift, a selection collapses to its left edge and the caret takes no further
        // step.
        changeSelection(mSelStart, 0);
    } else {
        const int target = commandKeyDown()  ? CharPosAtLineNum(mCaretline)
                           : optionKeyDown() ? previousNonAlpha(mSelStart)
                                             : mSelStart - 1;
        changeSelection(target, 0);
        ViewToCharPos(mCaretline, mCaretPos);
        // After the move mCaretPos is the offset of the character just stepped over, so that one
        // is matched.
        showPartnerOfCharAt(mCaretPos);
    }
    updateDesiredColumn(mCaretPos);
}

void CodeEditField::moveCaretRight()
{
    if (shiftKeyDown()) {
        const int e = movingEnd();
        int e2 = e + 1;
        if (commandKeyDown()) {
            const int line = LineNumAtCharPos(e);
            const std::shared_ptr<TextLine> l = lines->getLine(line);
            // Stops only at the end offset including the delimiter; the target below is the end of
            // the text before it.
            if (!l || e >= l->EndOffset())
                return;
            e2 = lineTextEnd(line);
        } else if (optionKeyDown()) {
            e2 = nextNonAlpha(e);
        } else if (e >= TextLength()) {
            return;
        }
        changeSelection(e2, mCaretPos - e2);
        ViewToCharPos(e2);
    } else if (mSelLength > 0) {
        changeSelection(mSelStart + mSelLength, 0);
    } else {
        const int before = mSelStart;
        const int target = commandKeyDown()  ? lineTextEnd(mCaretline)
                           : optionKeyDown() ? nextNonAlpha(mSelStart)
                                             : mSelStart + 1;
        changeSelection(target, 0);
        ViewToCharPos(mCaretline, mCaretPos);
        // Moving right, the character stepped over sits at the old position: going from 4 to 5
        // passes the one at 4.
        showPartnerOfCharAt(before);
    }
    updateDesiredColumn(mCaretPos);
}

// Finds the offset on the new line from the desired column. Unlike the left and right moves, it
// does not call updateDesiredColumn, so a run of vertical moves keeps aiming at the same column
// across shorter lines.
void CodeEditField::moveCaretUp()
{
    const bool shift = shiftKeyDown();
    if (!shift && mSelLength > 0) {
        changeSelection(mSelStart, 0);
        return;
    }
    int g = LineNumAtCharPos(movingEnd());
    const int step = commandKeyDown()  ? mscrollPosition + MaxVisibleLines()
                     : optionKeyDown() ? MaxVisibleLines() - 1
                                       : 1;
    g -= step;
    int target = 0;
    if (g < 0)
        g = 0;
    else
        target = offsetForXPos(*lines->getLine(g), caretDesiredColumn());
    // Start and length are ordered here, so the length passed is not negative, whichever side of
    // mCaretPos the target lies on.
    if (shift)
        changeSelection(std::min(mCaretPos, target), std::abs(target - mCaretPos));
    else
        changeSelection(target, 0);
    if (g < mscrollPosition)
        changeScrollValues(mScrollPositionX, g);
}

void CodeEditField::moveCaretDown()
{
    const bool shift = shiftKeyDown();
    if (!shift && mSelLength > 0) {
        changeSelection(mSelStart + mSelLength, 0);
        return;
    }
    // With no lines, the clamp below would produce line -1.
    if (lines->Count() == 0)
        return;
    int g = LineNumAtCharPos(movingEnd());
    const int step = commandKeyDown()  ? lines->Count() - mscrollPosition - 1
                     : optionKeyDown() ? MaxVisibleLines() - 1
                                       : 1;
    g += step;
    int target;
    if (g >= lines->Count()) {
        g = lines->Count() - 1;
        target = lineTextEnd(g);
    } else {
        target = offsetForXPos(*lines->getLine(g), caretDesiredColumn());
    }
    if (shift)
        changeSelection(std::min(mCaretPos, target), std::abs(target - mCaretPos));
    else
        changeSelection(target, 0);
    // Scrolls just far enough to make g the bottom visible line: g = 40 with 20 visible lines
    // gives scroll position 21.
    if (g > mscrollPosition + MaxVisibleLines() - 1)
        changeScrollValues(mScrollPositionX, g - MaxVisibleLines() + 1);
}

void CodeEditField::SelectLine(int line, bool redraw)
{
    const std::shared_ptr<TextLine> l = lines->getLine(line);
    if (!l) {
        Seams::Beep();
        return;
    }
    // A hidden line is revealed before it is selected.
    if (!l->visible)
        lines->revealLine(line);
    changeSelection(l->offset, l->length() - l->delimiterLength);
    if (redraw)
        Redraw(false);
}

bool CodeEditField::matchesRegex(const QString& pattern, const QString& text)
{
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption)
        .match(text)
        .hasMatch();
}

// Takes one character as a string, since a character outside the basic plane needs two UTF-16
// units. Its first unit alone is no letter, so the pair is decoded before testing.
bool CodeEditField::IsAlpha(const QString& c)
{
    return !c.isEmpty() && (c.at(0).isLetterOrNumber() || c.at(0) == u'_' ||
                            (c.size() > 1 && QChar::isLetterOrNumber(c.toUcs4().value(0))));
}

bool CodeEditField::IsWhitespace(const QString& c)
{
    return !c.isEmpty() && c.at(0).isSpace();
}

namespace {

// The character at offset itself is not tested; scanning starts one further on. In "ab cd", a
// search for a letter from 1 skips the space at 2 and returns 3. Without a match the result is
// limit.
template <typename Test> int scanForward(const GapBuffer& text, int offset, int limit, Test test)
{
    for (int i = std::max(offset + 1, 0); i < limit; ++i) {
        if (test(text.getCharAt(i)))
            return i;
    }
    return limit;
}

// Starts two before offset and returns the position after the match, so the character directly
// before offset is not tested. In "ab cd", a search for a space from 5 tests 3, then 2, and
// returns 3, the start of "cd". Without a match the result is 0.
template <typename Test> int scanBackward(const GapBuffer& text, int offset, Test test)
{
    for (int i = std::min(offset - 2, text.Length() - 1); i >= 0; --i) {
        if (test(text.getCharAt(i)))
            return i + 1;
    }
    return 0;
}

} // namespace

int CodeEditField::nextAlpha(int offset) const
{
    return scanForward(*TextStorage, offset, TextLength(), IsAlpha);
}

int CodeEditField::previousAlpha(int offset) const
{
    return scanBackward(*TextStorage, offset, IsAlpha);
}

int CodeEditField::nextCharInSet(int offset, const QString& pattern) const
{
    // Compiled once for the whole scan. The pattern is matched against one character at a time, so
    // it cannot depend on neighbours.
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    return scanForward(*TextStorage, offset, TextLength(),
                       [&](const QString& c) { return re.match(c).hasMatch(); });
}

int CodeEditField::previousCharInSet(int offset, const QString& pattern) const
{
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    return scanBackward(*TextStorage, offset,
                        [&](const QString& c) { return re.match(c).hasMatch(); });
}

int CodeEditField::nextNonWhitespace(int offset, int limit) const
{
    // A negative or too large limit means the end of the text.
    if (limit < 0 || limit > TextLength())
        limit = TextLength();
    return scanForward(*TextStorage, offset, limit,
                       [](const QString& c) { return !IsWhitespace(c); });
}

int CodeEditField::previousNonWhitespace(int offset) const
{
    return scanBackward(*TextStorage, offset, [](const QString& c) { return !IsWhitespace(c); });
}

int CodeEditField::Find(const QString& text, bool ignoreCase, bool wrapAround, bool redraw,
                        int start)
{
    if (text.isEmpty())
        return -1;
    const QString all = Text();
    // A negative start continues after the current selection, so repeated calls step from match to
    // match.
    if (start < 0)
        start = mSelStart + mSelLength;
    // The start counts characters; the search runs on UTF-16 positions.
    int from = 0;
    for (int counted = 0; counted < start && from < all.size(); ++counted)
        from += all.at(from).isHighSurrogate() && from + 1 < all.size() ? 2 : 1;
    const int at =
        int(all.indexOf(text, from, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive));
    if (at < 0) {
        if (!wrapAround)
            return -1;
        Seams::Beep();
        // Wrapping is off in the second search, so the recursion ends after one pass from the
        // start.
        return Find(text, ignoreCase, false, redraw, 0);
    }
    // Back from UTF-16 positions to characters, which the selection and line table use. If one
    // surrogate pair precedes the match, unit position 2 becomes character 1.
    const int m = charCount(all, 0, at);
    const int n = charCount(all, at, at + int(text.size()));
    const int line = lines->getLineNumberForOffset(m, 0);
    if (const std::shared_ptr<TextLine> l = lines->getLine(line); l && !l->visible)
        lines->revealLine(line);
    changeSelection(m, n);
    if (redraw)
        Redraw(false);
    return mSelStart;
}
