/*
 * Converts between pixels and text offsets, scrolls the view, and turns key presses into edits or
 * caret moves. Hit testing and caret placement measure text with the same shared picture, so a
 * click and the caret agree. Vertical scroll positions count visible rows, and with folding on
 * they are converted through the line manager wherever a line index is needed. changeScrollValues
 * limits both axes and raises the scroll events. For keys, keyPressEvent stores the key and
 * modifiers in fields that hold only while the event is handled, and the handlers below it read
 * them through asyncKeyDown.
 */
#include "codeeditor/control/CodeEditField.h"

#include "codeeditor/control/CaretBlinker.h"
#include "codeeditor/lines/EditGraphics.h"
#include "codeeditor/lines/LineManager.h"
#include "codeeditor/text/GapBuffer.h"
#include "framework/Seams.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <cmath>

// Coordinates and hit testing.

EditGraphics& CodeEditField::tmpPicture()
{
    // Made on first use and only for measuring, so 2 by 2 pixels are enough. The graphics object
    // points at sharedTmpImage, so that image must stay in place as long as it is used.
    if (!sharedTmpPicture) {
        sharedTmpImage = QImage(2, 2, QImage::Format_RGB16);
        sharedTmpPicture = std::make_unique<EditGraphics>(&sharedTmpImage);
    }
    // Each call restores the plain text style, because offsetForXPos leaves bold or italic set on
    // the shared object. A style set by a caller is lost at the next call.
    sharedTmpPicture->setTextFont(mTextFont);
    sharedTmpPicture->setTextSize(mTextSize);
    sharedTmpPicture->setBold(false);
    sharedTmpPicture->setItalic(false);
    sharedTmpPicture->setUnderline(false);
    return *sharedTmpPicture;
}

float CodeEditField::XposForOffset(TextLine& line, int offset)
{
    return line.TextWidth(*TextStorage, tmpPicture(), mDisplayInvisibleCharacters,
                          offset - line.offset);
}

// Walks forward from the segment under x until the text up to i is at least x wide, then picks the
// nearer side of the character before i. The result never lies behind the line's delimiter.
int CodeEditField::offsetForXPos(TextLine& line, int x)
{
    x = std::max(x, 0);
    // Runs cut by the highlighter since the last paint have no width yet.
    line.MeasureRuns(*TextStorage, tmpPicture(), mDisplayInvisibleCharacters);
    const TextSegment* seg = line.LocalSegmentForXPos(x);
    bool segBold = seg ? seg->bold : false;
    bool segItalic = seg ? seg->italic : false;
    bool segUnderline = seg ? seg->underline : false;
    // Starting at the segment found avoids measuring every character from the start of the line.
    int i = seg ? seg->offset : 0;
    // Used as it is when x lies beyond the text. The last statement then brings it back in front
    // of the delimiter.
    int l = line.length();
    while (i <= line.length()) {
        EditGraphics& g = tmpPicture();
        const int w = int(line.TextWidth(*TextStorage, g, mDisplayInvisibleCharacters, i));
        if (w >= x) {
            const QString ch =
                line.CharToDisplayAt(*TextStorage, std::max(i - 1, 0), mDisplayInvisibleCharacters);
            // tmpPicture has cleared the styles, so the segment's own are set again before the
            // character is measured.
            if (seg) {
                g.setBold(segBold);
                g.setItalic(segItalic);
                g.setUnderline(segUnderline);
            }
            const int cw = int(g.StringWidth(ch));
            // With the character ending at 30 and 10 wide, its middle is 25: x = 24 gives the
            // offset before it and x = 26 the one after.
            l = x < w - cw / 2.0 ? std::max(i - 1, 0) : i;
            break;
        }
        ++i;
    }
    return line.offset + std::min(l, line.length() - line.delimiterLength);
}

int CodeEditField::CharPosAtXY(int x, int y)
{
    // Points above the text give the first row and points below it the last. With rows of 16
    // pixels and a scroll position of 10, y = 40 gives 200 / 16, so row 12.
    const int row = std::min(
        lines->Count() - 1,
        std::max(0, int(std::floor(double(y + mscrollPosition * TextHeight()) / TextHeight()))));
    const int lineIndex = mEnablelinefoldings ? lines->getNumberOfLinesNeededToView(row) : row;
    const std::shared_ptr<TextLine> line = lines->getLine(lineIndex);
    if (!line)
        return -1;
    return offsetForXPos(*line, x - mLeftMarginOffset - LineNumOffset() + mScrollPositionX);
}

// Gives the lower edge of the row in y. If the line does not exist, x and y keep the caller's
// values, so callers should set them first.
void CodeEditField::XYAtCharPos(int offset, int line, int& x, int& y)
{
    const int row = mEnablelinefoldings ? lines->getNumberOfVisibleLinesUpToLine(line) : line;
    const int top = TextHeight() * (row - mscrollPosition);
    const std::shared_ptr<TextLine> l = lines->getLine(line);
    if (!l)
        return;
    x = int(double(mLeftMarginOffset) + LineNumOffset() - mScrollPositionX +
            XposForOffset(*l, offset));
    y = top + TextHeight();
}

void CodeEditField::XYAtCharPos(int offset, int& x, int& y)
{
    XYAtCharPos(offset, lines->getLineNumberForOffset(offset, 0), x, y);
}

int CodeEditField::LineNumAtCharPos(int offset) const
{
    return lines->getLineNumberForOffset(offset, 0);
}

int CodeEditField::CharPosAtLineNum(int line) const
{
    const std::shared_ptr<TextLine> l = lines->getLine(line);
    return l ? l->offset : -1;
}

// Scrolls only when the position is out of view. The top is given to changeScrollValues as a
// visible row, even though the comparisons here use line indexes.
void CodeEditField::ViewToCharPos(int line, int offset)
{
    if (lines->Count() == 0)
        return;
    line = std::clamp(line, 0, lines->Count() - 1);
    int newX = mScrollPositionX;
    int newTop = mscrollPosition;
    const int topLine = mEnablelinefoldings ? lines->getNumberOfLinesNeededToView(mscrollPosition)
                                            : mscrollPosition;
    // Before the first paint the view is as tall as the lines that fit.
    const int shown = linesOnScreen > 0 ? linesOnScreen : std::max(MaxVisibleLines(), 1);
    // The index may be negative when the view is taller than the lines before it, so it is clamped
    // before being converted to a row.
    const auto rowOf = [&](int index) {
        index = std::clamp(index, 0, lines->Count() - 1);
        return mEnablelinefoldings ? lines->getNumberOfVisibleLinesUpToLine(index) : index;
    };
    if (line < topLine)
        newTop = rowOf(line);
    else if (line > topLine + shown - 2)
        newTop = rowOf(line - shown + 2);
    int vx = 0;
    int vy = 0;
    XYAtCharPos(offset, line, vx, vy);
    // Places the position 150 pixels before the right edge: with vx 900, width 800 and no scroll,
    // newX is 250 and the position lands at 650. A negative result becomes 0 in
    // changeScrollValues.
    if (vx < LineNumOffset() || vx >= width())
        newX = mScrollPositionX + vx - (width() - 150);
    changeScrollValues(newX, newTop);
}

void CodeEditField::ViewToCharPos(int offset)
{
    ViewToCharPos(lines->getLineNumberForOffset(offset, 0), offset);
}

// Scrolling.

void CodeEditField::SetScrollbars(QScrollBar* horizontal, QScrollBar* vertical)
{
    // Either pointer may be null, as the scrolling code tests each one before using it.
    horizontalSB = horizontal;
    verticalSB = vertical;
}

// Negative when the text is shorter than the view, so both callers here raise it to at least 0.
int CodeEditField::maxTop()
{
    return mEnablelinefoldings ? lines->Count() - lines->invisibleLines() - MaxVisibleLines()
                               : lines->Count() - MaxVisibleLines();
}

void CodeEditField::changeScrollValues(int x, int top)
{
    if (caretBlinker)
        caretBlinker->Reset();
    // A partner's mark stands where the partner was before the view moved.
    if (x != mScrollPositionX || top != mscrollPosition)
        clearBracketMark();
    bool requested = false;
    bool repaint = false;
    if (x != mScrollPositionX) {
        // The limit equals the range set in CalculateMaxHorizontalSB. A longest line of 1000
        // pixels, a width of 800 and a gutter of 50 allow 400.
        const int newX = std::max(
            int(std::min(double(x), lastLongestLinePixels - width() + LineNumOffset() + 150.0)), 0);
        if (newX != mScrollPositionX)
            InvalidateAllLines();
        mScrollPositionX = newX;
        // Without a scrollbar to pass the value to, the method repaints by itself at the end.
        if (horizontalSB)
            horizontalSB->setValue(newX);
        else
            repaint = true;
        // Raised whenever another value was asked for, even if the limits brought it back to the
        // old one.
        if (events.HorizontalScrollValueChanged)
            events.HorizontalScrollValueChanged(this);
        requested = true;
    }
    if (top != mscrollPosition) {
        const int newTop = std::max(std::min(top, maxTop()), 0);
        if (newTop != mscrollPosition)
            InvalidateAllLines();
        mscrollPosition = newTop;
        if (verticalSB)
            verticalSB->setValue(newTop);
        else
            repaint = true;
        if (events.VerticalScrollValueChanged)
            events.VerticalScrollValueChanged(this);
        requested = true;
    }
    // Raised once, after both axes are settled, even if both changed.
    if (requested && events.ScrollValuesChanged)
        events.ScrollValuesChanged(this);
    if (repaint)
        Redraw(false);
}

void CodeEditField::CalculateMaxVerticalSB()
{
    if (!verticalSB)
        return;
    // A text shorter than the view gives no range, not a negative one.
    verticalSB->setMaximum(std::max(maxTop(), 0));
    // One row less than a page, so a row of the old view stays visible after paging.
    verticalSB->setPageStep(MaxVisibleLines() - 1);
}

void CodeEditField::CalculateMaxHorizontalSB()
{
    if (!horizontalSB)
        return;
    const int total = int(lastLongestLinePixels + LineNumOffset() + 150.0);
    const int range = total - width();
    // Everything fits, so the bar is disabled and its range emptied.
    if (range <= 0) {
        horizontalSB->setEnabled(false);
        horizontalSB->setMaximum(0);
        horizontalSB->setPageStep(0);
    } else {
        horizontalSB->setEnabled(true);
        horizontalSB->setMaximum(range);
        horizontalSB->setPageStep(width());
    }
    horizontalSB->setSingleStep(8);
}

void CodeEditField::PageUp()
{
    setScrollPosition(std::max(mscrollPosition - MaxVisibleLines(), 0));
}

void CodeEditField::PageDown()
{
    setScrollPosition(std::min(lines->Count(), mscrollPosition + MaxVisibleLines()));
}

void CodeEditField::ScrollHome()
{
    setScrollPosition(0);
}

void CodeEditField::ScrollEnd()
{
    setScrollPosition(lines->Count());
}

bool CodeEditField::Event_MouseWheel(int, int, int deltaX, int deltaY)
{
    // Horizontal steps count 5 pixels each and vertical steps one row each.
    changeScrollValues(mScrollPositionX + 5 * deltaX, mscrollPosition + deltaY);
    return false;
}

void CodeEditField::wheelEvent(QWheelEvent* event)
{
    // One row per wheel step downwards, as the wheel's deltas count upwards.
    const QPoint steps = event->angleDelta() / 120;
    Event_MouseWheel(int(event->position().x()), int(event->position().y()), -steps.x(),
                     -steps.y());
    // Leaves the event unaccepted, so Qt offers it to the parent widget too.
    event->ignore();
}

// Keys.

namespace {
// The physical keys the handler tests, by their virtual key codes.
enum VirtualKey {
    // This is the Backspace key; the key Qt calls Delete is kForwardDelete.
    kDelete = 51,
    kForwardDelete = 117,
    kLeft = 123,
    kRight = 124,
    kDown = 125,
    kUp = 126,
    kPageUp = 116,
    kPageDown = 121,
    kHome = 115,
    kEnd = 119,
    kEscape = 53,
};

int virtualKeyFor(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace:
        return kDelete;
    case Qt::Key_Delete:
        return kForwardDelete;
    case Qt::Key_Left:
        return kLeft;
    case Qt::Key_Right:
        return kRight;
    case Qt::Key_Down:
        return kDown;
    case Qt::Key_Up:
        return kUp;
    case Qt::Key_PageUp:
        return kPageUp;
    case Qt::Key_PageDown:
        return kPageDown;
    case Qt::Key_Home:
        return kHome;
    case Qt::Key_End:
        return kEnd;
    case Qt::Key_Escape:
        return kEscape;
    default:
        // Matches none of the codes above, so such a key is judged by its text and modifiers.
        return -1;
    }
}
} // namespace

bool CodeEditField::asyncKeyDown(int virtualKeyCode) const
{
    // Looks at the key event being handled, not at the keyboard. It is false for each key when
    // Event_KeyDown is called outside keyPressEvent.
    return handlingKeyEvent && currentVirtualKey == virtualKeyCode;
}

bool CodeEditField::optionKeyDown() const
{
    return handlingKeyEvent ? bool(currentModifiers & Qt::AltModifier) : Seams::optionKey();
}

void CodeEditField::keyPressEvent(QKeyEvent* event)
{
    currentVirtualKey = virtualKeyFor(event->key());
    currentModifiers = event->modifiers();
    // The stored key and modifiers count only between here and the reset below. Left set, they
    // would make a later direct call to Event_KeyDown act on an old key.
    handlingKeyEvent = true;
    const bool consumed = Event_KeyDown(event->text());
    handlingKeyEvent = false;
    currentVirtualKey = -1;
    if (!consumed)
        event->ignore();
}

bool CodeEditField::Event_KeyDown(const QString& key)
{
    // A hook that takes the key ends the handling. The redraw shows whatever it changed.
    if (events.KeyDown && events.KeyDown(this, key)) {
        Redraw(false);
        return true;
    }
    if (caretBlinker)
        caretBlinker->Reset();
    return HandleKeyDown(key);
}

bool CodeEditField::HandleKeyDown(const QString& key)
{
    // Holds back repaints until the key is dealt with. Both ways out of this method must clear it,
    // or the field would stop redrawing.
    mIgnorerepaint = true;
    // Tested only after the navigation and delete keys, so those still work with Control or
    // Command held down.
    const bool commandOrControl =
        handlingKeyEvent && (currentModifiers & (Qt::ControlModifier | Qt::MetaModifier));
    if (asyncKeyDown(kDelete) || asyncKeyDown(kForwardDelete)) {
        deleteKey();
    } else if (asyncKeyDown(kLeft)) {
        // Moving the caret ends the current run of edits, so the next edit takes a new id.
        CurrentEventID = 0;
        moveCaretLeft();
    } else if (asyncKeyDown(kRight)) {
        CurrentEventID = 0;
        moveCaretRight();
    } else if (asyncKeyDown(kUp)) {
        CurrentEventID = 0;
        moveCaretUp();
    } else if (asyncKeyDown(kDown)) {
        CurrentEventID = 0;
        moveCaretDown();
    } else if (asyncKeyDown(kPageUp)) {
        // The paging keys move the view and not the caret, so the current edit id is kept.
        PageUp();
    } else if (asyncKeyDown(kPageDown)) {
        PageDown();
    } else if (asyncKeyDown(kHome)) {
        ScrollHome();
    } else if (asyncKeyDown(kEnd)) {
        ScrollEnd();
    } else if (commandOrControl || (!key.isEmpty() && key.at(0).unicode() == 16) ||
               asyncKeyDown(kEscape) || key.isEmpty()) {
        // Not ours: menu shortcuts, Escape, function keys and keys without text.
        mIgnorerepaint = false;
        // Nothing was changed, so no redraw is needed. The false result makes keyPressEvent pass
        // the event on.
        return false;
    } else if (EnableAutocomplete && events.ShouldTriggerAutocomplete &&
               events.ShouldTriggerAutocomplete(this, key, fetchAutocompleteOptions())) {
        // The owner lets this key complete the word instead of being typed.
        AutocompleteManual();
    } else {
        typeKey(key);
    }
    mIgnorerepaint = false;
    Redraw(false);
    return true;
}

void CodeEditField::deleteKey()
{
    const int now = int(Seams::ticks());
    // Deletions in quick succession share one id. A new one starts after typing, after a reset to
    // 0, or more than 180 ticks after the id was taken: id 1000 still holds at 1180 but not at
    // 1181.
    if (typing || CurrentEventID == 0 || CurrentEventID + 180 < now)
        CurrentEventID = now;
    typing = false;
    DeleteChars(asyncKeyDown(kForwardDelete));
    updateDesiredColumn(-1);
}

// Takes its own copy of the key because a closing bracket may be added to it.
void CodeEditField::typeKey(QString key)
{
    const int now = int(Seams::ticks());
    // The mirror image of the test in deleteKey: a deletion before this key starts a new id, while
    // continued typing keeps the old one for up to 180 ticks.
    if (!typing || CurrentEventID == 0 || CurrentEventID + 180 < now)
        CurrentEventID = now;
    typing = true;
    if (mSelLength < 1) {
        // The index pairs the two strings: "[" is at 1 and so is "]". The size test excludes an
        // empty key, which indexOf would find at 0, and longer text.
        const int bracket = QStringLiteral("([{").indexOf(key);
        const bool closing = AutoCloseBrackets && key.size() == 1 && bracket >= 0;
        if (closing)
            key += QStringLiteral(")]}").at(bracket);
        Insert(mSelStart, key);
        // Puts the caret between the two brackets, relying on Insert having left it behind both.
        if (closing)
            setCaretPos(mCaretPos - 1);
    } else {
        // Typing over a selection replaces it and adds no closing bracket.
        Replace(mSelStart, mSelLength, key, -1);
    }
    updateDesiredColumn(-1);
    if (!AutoIndentNewLines)
        return;
    // The line's own text decides, not the flags of its last highlighting,
    // which still describe the text before this key.
    if (key == QStringLiteral("\r") || key == QString(QChar(3))) {
        // After a line break the caret is on the new line, so the line just left is at mCaretline
        // - 1. It is settled before the new line gets its own indentation.
        IndentBlockEndLine(mCaretline - 1, true);
        if (IndentNewLine(mCaretline, lines->getLine(mCaretline), true) > 0)
            InvalidateLine(mCaretline);
    } else if (IndentBlockEndLine(mCaretline, true) > 0) {
        // Any other key may have turned the line into the end of a block, so it is checked after
        // each one and repainted only when the call reports a positive result.
        InvalidateLine(mCaretline);
    }
}
