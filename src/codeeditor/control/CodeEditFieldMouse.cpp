// The mouse: caret placement, gutter clicks, double clicks, selection by
// dragging with automatic scrolling, and text dragged out of and dropped in.
#include "codeeditor/control/CodeEditField.h"

#include "codeeditor/lines/LineManager.h"
#include "codeeditor/lines/TextLine.h"
#include "codeeditor/text/GapBuffer.h"
#include "framework/Seams.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>

namespace {
// A drag starts once the pointer is 4 pixels or more from the press point on either axis. Smaller
// movements are taken as part of a click.
constexpr int kDragDeadZone = 4;
constexpr int kDoubleClickSlop = 4;
constexpr int kScrollStepTicks = 5;

int doubleClickTicks()
{
    // Converts milliseconds into sixtieths of a second, the unit in which the result is compared
    // with Seams::ticks(). An interval of 500 ms gives 30.
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() * 60 / 1000;
}
} // namespace

// Returns true when the press has been dealt with. A contextual press returns false after the
// MouseDown hook, so mousePressEvent ignores the event and neither caret nor selection moves.
bool CodeEditField::Event_MouseDown(int x, int y, bool contextual)
{
    // Zero makes the next typed or deleted character take a fresh id in typeKey or deleteKey, so
    // edits on either side of a click do not share one.
    CurrentEventID = 0;
    if (!hasFocus)
        setFocus();
    // Cleared before the early returns below, so a press taken by the hook or meant for a menu
    // leaves no text drag armed.
    DragTextOnDrag = false;
    if (events.MouseDown && events.MouseDown(this, x, y))
        return true;
    if (contextual)
        return false;
    // Redraw returns at once while this is set, so the changes below end in the single Redraw
    // after it is cleared.
    mIgnorerepaint = true;
    const int p = CharPosAtXY(x, y);
    if (Seams::shiftKey()) {
        // Extends from the caret in either direction: with the caret at 10 and a click at 4, the
        // selection starts at 4 and is 6 long.
        changeSelection(std::min(p, mCaretPos), std::abs(p - mCaretPos));
    } else if (x < LineNumOffset()) {
        selectedLine = LineNumAtCharPos(p);
        // The strip as wide as the fold marker plus 2 pixels, at the right end of the gutter,
        // toggles folding. The rest of the gutter selects the line.
        if (mEnablelinefoldings && x >= LineNumOffset() - BlockStartImage().width() - 2) {
            ToggleLineFold(selectedLine);
        } else {
            SelectLine(selectedLine, false);
            if (events.GutterClicked)
                events.GutterClicked(this, selectedLine, x, y);
        }
    } else if (mSelLength > 0 && mSelStart <= p && p <= mSelStart + mSelLength) {
        // A press inside the selection, both ends included, leaves it in place because it may
        // begin a text drag. Event_MouseUp collapses it if no drag follows.
        DragTextOnDrag = true;
    } else {
        // A value of -1 tells HandleDragOnGutter that the drag began in the text, so it selects
        // characters instead of whole lines.
        selectedLine = -1;
        changeSelection(p, 0);
    }
    updateDesiredColumn(-1);
    lastMouseDownX = x;
    lastMouseDownY = y;
    mIgnorerepaint = false;
    Redraw(false);
    return true;
}

void CodeEditField::Event_MouseMove(int x, int y)
{
    if (events.MouseMove)
        events.MouseMove(this, x, y);
    if (x > LineNumOffset()) {
        if (!cursorIsIbeam) {
            setCursor(Qt::IBeamCursor);
            cursorIsIbeam = true;
        }
    } else {
        setCursor(Qt::ArrowCursor);
        cursorIsIbeam = false;
    }
}

void CodeEditField::Event_MouseDrag(int x, int y)
{
    if (std::abs(lastMouseDownX - x) < kDragDeadZone &&
        std::abs(lastMouseDownY - y) < kDragDeadZone)
        return;
    if (DragTextOnDrag) {
        HandleTextDrag(x, y);
        return;
    }
    mIgnorerepaint = true;
    HandleDragOnGutter(x, y);
    HandleVerticalMouseDrag(x, y);
    HandleHorizontalMouseDrag(x, y);
    mIgnorerepaint = false;
    Redraw(false);
}

// Serves drags in the text as well as in the gutter. Whole lines are selected only while the press
// began in the gutter and the pointer is still there; otherwise the selection runs between the
// caret and the pointer.
void CodeEditField::HandleDragOnGutter(int x, int y)
{
    const int p = CharPosAtXY(x, y);
    if (selectedLine >= 0 && x < LineNumOffset()) {
        const int line = LineNumAtCharPos(p);
        const std::shared_ptr<TextLine> first = lines->getLine(std::min(selectedLine, line));
        const std::shared_ptr<TextLine> last = lines->getLine(std::max(selectedLine, line));
        // The selection runs over both lines, in whichever order they were reached, and leaves out
        // the last line's delimiter. Offsets 10 to 30 with a delimiter of 1 give a length of 19.
        if (first && last)
            changeSelection(first->offset,
                            last->EndOffset() - first->offset - last->delimiterLength);
        return;
    }
    changeSelection(std::min(p, mCaretPos), std::abs(p - mCaretPos));
}

void CodeEditField::HandleVerticalMouseDrag(int, int y)
{
    if (y >= 0 && y <= height())
        return;
    // Integer division makes the speed grow with distance and ignores less than one row. With rows
    // of 16 pixels, y = -40 scrolls by -2 and y = -10 by 0.
    const int step = y < 0 ? y / TextHeight() : (y - height()) / TextHeight();
    const int now = int(Seams::ticks());
    // Drag events can arrive far faster than the text should scroll, so a step is taken only when
    // more than kScrollStepTicks have passed since the last one.
    if (now - lastDragTicks > kScrollStepTicks) {
        changeScrollValues(mScrollPositionX, mscrollPosition + step);
        lastDragTicks = now;
    }
}

// Scrolls by as many pixels as the pointer is beyond the text area. changeScrollValues keeps the
// result in range.
void CodeEditField::HandleHorizontalMouseDrag(int x, int)
{
    if (x < LineNumOffset())
        changeScrollValues(mScrollPositionX - (LineNumOffset() - x), mscrollPosition);
    else if (x > width())
        changeScrollValues(mScrollPositionX + (x - width()), mscrollPosition);
}

void CodeEditField::HandleTextDrag(int, int)
{
    // The dragged range and its source must be set before the drag starts, because Event_DragOver,
    // Event_DropObject and PaintCaret read them while it runs.
    DragTextSelection = DataRange(mSelStart, mSelLength);
    const QImage picture = SelectedTextDragImage();
    DragSource = this;
    const QString text = SelText();
    if (StartTextDrag) {
        StartTextDrag(this, text, picture);
    } else {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setText(text);
        drag->setMimeData(data);
        if (!picture.isNull()) {
            drag->setPixmap(QPixmap::fromImage(picture));
            drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
        }
        // Returns only when the drag is over, so a drop into this same field has already run
        // through Event_DropObject by then.
        drag->exec(Qt::CopyAction | Qt::MoveAction);
    }
    // The drag loop takes the mouse-up: end the drag as the mouse-up would.
    DragTextOnDrag = false;
    DragSource = nullptr;
    DragTextSelection.reset();
    InvalidateAllLines();
    Redraw(false);
}

// A release over the gutter stops at once, leaving the lines selected by the press or drag as they
// are.
void CodeEditField::Event_MouseUp(int x, int y)
{
    if (x <= LineNumOffset())
        return;
    if (checkDoubleClick(x, y))
        return;
    if (events.MouseUp)
        events.MouseUp(this, x, y);
    if (DragTextOnDrag) {
        DragTextOnDrag = false;
        // No recorded range means the press never became a drag, so it was a plain click inside
        // the selection and places the caret there.
        if (!DragTextSelection)
            changeSelection(CharPosAtXY(x, y), 0);
    }
    DragSource = nullptr;
    DragTextSelection.reset();
    InvalidateAllLines();
    Redraw(false);
}

bool CodeEditField::checkDoubleClick(int x, int y)
{
    // With text selected, the release ends a drag or a click on a selection. It does not count as
    // a click, and the stored time and position stay as they were.
    if (mSelLength >= 1)
        return false;
    const int now = int(Seams::ticks());
    const bool isDouble = now - lastClickTicks <= doubleClickTicks() &&
                          std::abs(x - lastMouseUpX) <= kDoubleClickSlop &&
                          std::abs(y - lastMouseUpY) <= kDoubleClickSlop;
    lastClickTicks = now;
    lastMouseUpX = x;
    lastMouseUpY = y;
    if (isDouble)
        handleDoubleClick();
    return isDouble;
}

// The character at the caret decides what is selected: the inside of a bracket pair, a run of
// whitespace, a word, or a run of other characters.
void CodeEditField::handleDoubleClick()
{
    const int c = mCaretPos;
    QString ch = TextStorage->getCharAt(c);
    // A click just behind a word finds whitespace at the caret, so the character before it is
    // tried. At offset 0 the same character is read again.
    if (IsWhitespace(ch))
        ch = TextStorage->getCharAt(std::max(c - 1, 0));
    int start;
    int end;
    if (IsBlockChar(ch)) {
        if (!QStringLiteral("([{").contains(ch)) {
            // An unmatched bracket selects nothing.
            const int m = PreviousBlockChar(ch, c);
            // For "(abc)" with the caret before the closing bracket, c is 4 and m is 0, so the
            // selection starts at 1 and takes the three letters.
            start = m < 0 ? c : m + 1;
            end = c;
        } else {
            const int m = NextBlockChar(ch, c);
            // The opening bracket itself stays outside. Without a partner, start and end are both
            // c + 1.
            start = c + 1;
            end = m < 0 ? c + 1 : m;
        }
    } else if (IsWhitespace(ch)) {
        start = previousNonWhitespace(c);
        end = nextNonWhitespace(c, -1);
    } else if (IsAlpha(ch)) {
        start = previousNonAlpha(c);
        end = nextNonAlpha(c);
    } else {
        start = previousAlpha(c);
        end = nextAlpha(c);
    }
    changeSelection(start, end - start);
    Redraw(false);
}

bool CodeEditField::Event_DragEnter()
{
    setFocus();
    return false;
}

bool CodeEditField::Event_DragOver(int x, int y)
{
    // Kept for the drop and for PaintCaret, which draws the caret here during a drag from a field.
    // Only foreign text moves the real caret; the field's own selection stays while it is dragged.
    DragTextPos = CharPosAtXY(x, y);
    if (!DragTextSelection)
        changeSelection(DragTextPos, 0);
    CaretState = true;
    Redraw(false);
    return false;
}

void CodeEditField::Event_DropObject(const QString& text)
{
    // One id is set before both the removal and the insertion, so the two halves of a move run
    // under it.
    CurrentEventID = int(Seams::ticks());
    mIgnorerepaint = true;
    const bool same = DragSource == this;
    const std::optional<DataRange> r = DragTextSelection;
    // Dropping the text onto itself, or at either of its ends, would change nothing, so the text
    // is left alone.
    if (same && r && r->offset <= DragTextPos && DragTextPos <= r->EndOffset()) {
        mIgnorerepaint = false;
        return;
    }
    if (same && r)
        Remove(r->offset, r->length(), false);
    // Removing the dragged text first shifts later positions. A range at offset 5 of length 3
    // dropped at 12 goes in at 9; dropped at 2 it stays at 2.
    const int at =
        (!same || !r || DragTextPos < r->offset) ? DragTextPos : DragTextPos - r->length();
    // The clamp also covers the -1 that CharPosAtXY returns when it finds no line.
    Insert(std::clamp(at, 0, TextLength()), text);
    // The negative length counts back from mSelStart over the dropped text. It is in code points,
    // so a character stored as a surrogate pair counts once.
    changeSelection(mSelStart, -int(text.toUcs4().size()));
    mIgnorerepaint = false;
    // A drag from this same field is still inside HandleTextDrag, which clears this state when the
    // drag loop returns.
    if (!same) {
        DragTextOnDrag = false;
        DragSource = nullptr;
        DragTextSelection.reset();
        InvalidateAllLines();
    }
    setFocus();
    Redraw(false);
}

// Qt events.

void CodeEditField::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // Qt reports the Control key as MetaModifier on macOS, so a Control-click counts as contextual
    // there.
    const bool contextual =
        event->button() == Qt::RightButton || (event->modifiers() & Qt::MetaModifier);
    if (!Event_MouseDown(p.x(), p.y(), contextual))
        event->ignore();
}

void CodeEditField::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton)
        Event_MouseDrag(p.x(), p.y());
    else
        Event_MouseMove(p.x(), p.y());
}

void CodeEditField::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        Event_MouseUp(p.x(), p.y());
}

void CodeEditField::dragEnterEvent(QDragEnterEvent* event)
{
    Event_DragEnter();
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void CodeEditField::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint p = event->position().toPoint();
    Event_DragOver(p.x(), p.y());
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void CodeEditField::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText())
        return;
    // Line ends become a single carriage return. The pair must go first: replacing "\n" alone
    // would turn "\r\n" into two line ends.
    Event_DropObject(event->mimeData()
                         ->text()
                         .replace(QStringLiteral("\r\n"), QStringLiteral("\r"))
                         .replace(u'\n', u'\r'));
    event->acceptProposedAction();
}
