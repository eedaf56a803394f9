/*
 * Ties the text buffer, line table, highlighter, caret timer and undo manager into one editing
 * widget. The constructor builds them and registers for bus messages; the first show opens the
 * control, and Event_Close takes it down once. Changes in the lines, highlighting progress and
 * popup requests come back through receiveMessage, which routes them by sender to repainting,
 * scroll ranges, symbols or completion. Selection and caret moves from the setters pass through
 * changeSelection, which brings offsets into range. Appearance setters clear cached measurements
 * where needed, mark lines for repainting and redraw.
 */
#include "codeeditor/control/CodeEditField.h"

#include "codeeditor/bus/Message.h"
#include "codeeditor/bus/MessageCenter.h"
#include "codeeditor/completion/AutocompleteOptions.h"
#include "codeeditor/completion/SuggestionWindow.h"
#include "codeeditor/control/CaretBlinker.h"
#include "codeeditor/control/EditFieldGlobals.h"
#include "codeeditor/control/LineHighlighter.h"
#include "codeeditor/lines/EditGraphics.h"
#include "codeeditor/lines/LineManager.h"
#include "codeeditor/text/GapBuffer.h"
#include "codeeditor/undo/UndoManager.h"
#include "framework/MenuBar.h"

#include <QPageSize>

#include <cmath>

CodeEditField::CodeEditField(QWidget* parent) : QWidget(parent)
{
    mIgnorerepaint = true;
    // The order counts: the line table takes the buffer's pointer, the highlighter takes both, and
    // each registration uses the finished object's address as its message type.
    TextStorage = std::make_unique<GapBuffer>();
    lines = std::make_unique<LineManager>(TextStorage.get(), mTabwidth);
    MessageCenter::registerForMessage(this, lines.get());
    highlighter = new LineHighlighter(mSyntaxDefinition, &modifiedLines, TextStorage.get(),
                                      lines.get(), this);
    MessageCenter::registerForMessage(this, highlighter.data());
    caretBlinker = new CaretBlinker(this);
    UndoMgr = std::make_unique<UndoManager>();
    UndoMgr->EnableMenuItems = [this] {
        if (MenuBar* bar = menuBar())
            bar->EnableMenuItems();
    };

    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setCursor(Qt::IBeamCursor);
    // Moves without a button pressed drive the gutter cursor and hover help.
    setMouseTracking(true);
    makeEditActions();
}

CodeEditField::~CodeEditField()
{
    // The owner is going away with the control: release without raising Close.
    events = CodeEditFieldEvents();
    Event_Close();
    // The popup is a top-level window without a parent, so it would outlive the control; closing
    // it also frees it.
    if (currentSuggestionWindow)
        currentSuggestionWindow->close();
}

void CodeEditField::Event_Open()
{
    // showEvent comes with every show, but opening must happen once.
    if (opened)
        return;
    opened = true;
    mIgnorerepaint = true;
    // The handler runs before the defaults below, so a font or selection colour it sets is kept:
    // the defaults apply to an empty font name and a colour of 0.
    if (events.Open)
        events.Open(this);
    if (mTextFont.isEmpty())
        setTextFont(QStringLiteral("SmallSystem"));
    setCursor(Qt::IBeamCursor);
    cursorIsIbeam = true;
    setFocusPolicy(Qt::StrongFocus);
    CalculateMaxVerticalSB();
    CalculateMaxHorizontalSB();
    setAcceptDrops(true);
    enableBlinker(hasFocus && mSelLength == 0);
    mIgnorerepaint = false;
    if (mTextselectioncolor == 0)
        mTextselectioncolor = EditFieldGlobals::HighlightColor();
}

void CodeEditField::Event_Close()
{
    if (closed)
        return;
    closed = true;
    // Unregistered first, so that no message arrives while the parts below are being deleted.
    MessageCenter::unregisterReceiver(this);
    if (highlighter) {
        // The highlighter was given pointers to the buffer and the lines, so a run is ended before
        // the object goes.
        if (highlighter->State() == LineHighlighter::StateRunning)
            highlighter->Kill();
        delete highlighter.data();
    }
    if (caretBlinker)
        delete caretBlinker.data();
    // These two pointers may name any control; left alone they would keep the address of a closed
    // one.
    if (mCurrentfocusedfield == this)
        mCurrentfocusedfield = nullptr;
    if (DragSource == this)
        DragSource = nullptr;
    if (events.Close)
        events.Close(this);
}

void CodeEditField::Event_GotFocus()
{
    hasFocus = true;
    if (events.GotFocus)
        events.GotFocus(this);
    // The caret blinks for an empty selection; a selected range shows no caret.
    enableBlinker(mSelLength == 0);
    Redraw(false);
    mCurrentfocusedfield = this;
}

void CodeEditField::Event_LostFocus()
{
    CurrentEventID = 0;
    hasFocus = false;
    if (events.LostFocus)
        events.LostFocus(this);
    enableBlinker(false);
    Redraw(false);
}

void CodeEditField::showEvent(QShowEvent* event)
{
    Event_Open();
    QWidget::showEvent(event);
}

void CodeEditField::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    Event_GotFocus();
}

void CodeEditField::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    Event_LostFocus();
}

bool CodeEditField::focusNextPrevChild(bool)
{
    // Tab is typed into the text instead of moving the focus.
    return false;
}

// The behaviour half's pieces the control cannot run without.

void CodeEditField::changeSelection(int start, int length)
{
    if (start == mSelStart && length == mSelLength)
        return;
    // A negative length selects backwards: start 10 with length -4 becomes start 6 with length 4.
    // This comes before the clamping, which expects start to be the lower end.
    if (length < 0) {
        start += length;
        length = -length;
    }
    const int textLength = TextLength();
    start = std::clamp(start, 0, textLength);
    length = std::min(length, textLength - start);
    // Compared with the old start, so it must be read before mSelStart is overwritten. Both
    // corrections below use it to push an offset the way the selection was moving.
    const bool movedForward = start > mSelStart;
    if (mEnablelinefoldings && lines->Count() > 0) {
        // An offset on a folded-away line is carried to the nearest visible line in the direction
        // of movement, at the desired column. If there is no such line it stays where it is.
        const auto carry = [&](int offset) {
            const int line = lines->getLineNumberForOffset(offset, 0);
            const std::shared_ptr<TextLine> l = lines->getLine(line);
            if (!l || l->visible)
                return offset;
            const int target =
                movedForward ? lines->nextVisibleLine(line) : lines->previousVisibleLine(line);
            const std::shared_ptr<TextLine> t = lines->getLine(target);
            return t ? offsetForXPos(*t, caretDesiredColumn()) : offset;
        };
        // The end is carried first, because it is computed from the start that the next line
        // replaces.
        const int end = carry(start + length);
        start = carry(start);
        length = std::max(end - start, 0);
    }
    if (const std::shared_ptr<TextLine> l = lines->getLine(lines->getLineNumberForOffset(start, 0));
        l && l->delimiterLength == 2 && start == l->EndOffset() - 1) {
        // Never between the two characters of a CR LF line end.
        const int adjusted = movedForward ? l->EndOffset() : l->EndOffset() - 2;
        // Keeps the end in place while the start moves. For "abc" with CR LF at offset 0, a start
        // of 4 goes to 5 or 3; moving forward, a length of 3 shrinks to 2 and the end stays at 7.
        length = std::max(length - (adjusted - start), 0);
        start = adjusted;
    }
    mSelStart = start;
    mSelLength = length;
    clearBracketMark();
    // A caret already inside the selection, or at either edge of it, is left there; otherwise it
    // goes to the start.
    if (length == 0 || mCaretPos < start || mCaretPos > start + length) {
        const int line = lines->getLineNumberForOffset(start, 0);
        if (line != mCaretline) {
            InvalidateLine(mCaretline);
            mCaretline = line;
        }
        mCaretPos = start;
        ViewToCharPos(mCaretline, mCaretPos);
    }
    enableBlinker(length == 0);
    const std::shared_ptr<TextLine> startLine =
        lines->getLine(lines->getLineNumberForOffset(start, 0));
    // The event gets a line number counted from 1 and a column counted from 0, and is held back
    // while an undo is replaying.
    if (!UndoMgr->isUndoing() && events.SelChanged)
        events.SelChanged(this, lines->getLineNumberForOffset(start, 0) + 1,
                          start - (startLine ? startLine->offset : 0), length);
    if (length == 0 && EnableAutocomplete) {
        trailingSuggestion.clear();
        // Completion is offered when the caret stands right after the line's last character,
        // before its line end.
        if (startLine && start == startLine->EndOffset() - startLine->delimiterLength)
            AutocompleteEOL();
        InvalidateLine(mCaretline);
    }
}

void CodeEditField::updateDesiredColumn(int offset)
{
    // Kept as a character offset, not in pixels, so that caretDesiredColumn can measure it again
    // after a change of font or tabs. A negative offset means the caret's own position.
    if (lines->Count() > 0)
        desiredColumnCharPos = offset < 0 ? mCaretPos : offset;
}

int CodeEditField::nextNonAlpha(int offset) const
{
    const int length = TextLength();
    // The search begins after offset, so the character at offset is not tested. In "foo bar",
    // offset 0 gives 3 and offset 3 gives 7, the text length.
    for (int i = offset + 1; i < length; ++i) {
        if (!QChar::isLetterOrNumber(TextStorage->unitAt(i)) && TextStorage->unitAt(i) != '_')
            return i;
    }
    return length;
}

int CodeEditField::previousNonAlpha(int offset) const
{
    // Answers the position just after a separator, that is, the start of a word. In "foo bar", 7
    // gives 4; from 4 the blank directly before is passed over and the answer is 0.
    for (int n = offset - 1; n >= 1; --n) {
        const char32_t c = TextStorage->unitAt(n - 1);
        if (!QChar::isLetterOrNumber(c) && c != '_')
            return n;
    }
    return 0;
}

void CodeEditField::enableBlinker(bool on)
{
    if (caretBlinker)
        caretBlinker->setMode(on ? 2 : 0);
    CaretState = on;
    if (!on)
        clearBracketMark();
}

void CodeEditField::blinkCaret()
{
    CaretState = !CaretState;
    // Read before the mark is cleared, since taking a visible mark away needs a different redraw
    // from a plain turn of the caret.
    const bool marked = blockBeginPosX >= 0 || MatchingBlockHighlight;
    clearBracketMark();
    Redraw(!marked);
}

void CodeEditField::SelectAll()
{
    changeSelection(0, TextLength());
}

void CodeEditField::HighlightCharacterRange(int offset, int length, quint32 colour, bool rounded)
{
    if (offset >= TextLength() || length == 0)
        return;
    // Cut to the text: with 100 characters, offset 90 and length 20 leave a length of 10.
    if (offset + length >= TextLength())
        length = TextLength() - offset;
    CharSelection range(offset, length, LineNumAtCharPos(offset), LineNumAtCharPos(offset + length),
                        colour);
    range.Rounded = rounded;
    range.LosesFocus = false;
    if (const std::optional<CharSelection> stored = HighlightedRanges.AddSelection(range)) {
        // Uses the stored range and not the requested one, because merging with ranges of the same
        // colour may have made it longer.
        for (int line = stored->StartLine; line <= stored->EndLine; ++line)
            InvalidateLine(line);
    }
}

void CodeEditField::ClearHighlightedCharacterRanges()
{
    if (HighlightedRanges.Count() > 0) {
        HighlightedRanges.Clear();
        InvalidateAllLines();
    }
}

int CodeEditField::FoldingOffset()
{
    return mEnablelinefoldings ? BlockStartImage().width() + 2 : 0;
}

// The bus.

void CodeEditField::receiveMessage(Message& message)
{
    const int kind = message.Info(1).toInt();
    // Kinds are numbered separately by each sender, so the sender has to be settled before the
    // number means anything.
    if (message.Sender() == lines.get()) {
        switch (kind) {
        case LineManager::KindLineCountChanged:
            LineCountChanged(message.Info(2).toInt());
            break;
        case LineManager::KindLineChanged:
            LineChanged(message.Info(2).toInt(),
                        message.Info(3).value<std::shared_ptr<TextLine>>());
            break;
        case LineManager::KindMaxLineLengthChanged:
            MaxLineLengthChanged(message.Info(2).toInt());
            break;
        case LineManager::KindSymbolsRemoved:
            LineSymbolsRemoved(message.Info(2).toStringList());
            break;
        default:
            break;
        }
    } else if (currentSuggestionWindow && message.Sender() == currentSuggestionWindow.data()) {
        switch (kind) {
        case SuggestionWindow::KindCancel:
            AutocompleteCancelled(message.Info(2).toBool());
            break;
        case SuggestionWindow::KindAskOptions:
            // The answer travels back in the same message; the popup reads key 3 as soon as its
            // send returns.
            message.addInfo(3, QVariant::fromValue(CurrentAutocompleteOptions()));
            break;
        case SuggestionWindow::KindKey:
            HandleKeyDown(message.Info(2).toString());
            break;
        case SuggestionWindow::KindOption:
            AutocompleteOptionSelected(message.Info(2).toString());
            break;
        default:
            break;
        }
    } else if (highlighter && message.Sender() == highlighter.data()) {
        if (kind == LineHighlighter::KindDone && events.HighlightingComplete)
            events.HighlightingComplete(this);
        else if (kind == LineHighlighter::KindLineHighlighted)
            LineHighlighted(message.Info(2).toInt());
    }
}

void CodeEditField::LineCountChanged(int)
{
    // The gutter is as wide as the highest line number, so a new count makes LineNumOffset measure
    // again.
    mlineNumOffset = 0;
    if (events.LineCountChanged)
        events.LineCountChanged(this, lines->Count());
    CalculateMaxVerticalSB();
    InvalidateAllLines();
}

void CodeEditField::MaxLineLengthChanged(int line)
{
    if (line < 0)
        return;
    const std::shared_ptr<TextLine> l = lines->getLine(line);
    if (!l)
        return;
    // Another line becoming the longest is always measured; the same line only
    // after it changed by two characters or more.
    if (line == lastLongestLineIndex && std::abs(double(l->length()) - lastLongestLineLength) < 2)
        return;
    // The baseline moves when a line is measured, not at every edit, so small edits add up: from
    // 80 characters, 81 is skipped and 82 is measured.
    lastLongestLineIndex = line;
    lastLongestLineLength = l->length();
    const float w = l->TextWidth(*TextStorage, tmpPicture(), mDisplayInvisibleCharacters, -1);
    if (w != lastLongestLinePixels) {
        lastLongestLinePixels = w;
        if (events.MaxLineLengthChanged)
            events.MaxLineLengthChanged(this, w);
        CalculateMaxHorizontalSB();
    }
}

void CodeEditField::LineChanged(int line, const std::shared_ptr<TextLine>& textLine)
{
    if (mSyntaxDefinition) {
        if (textLine)
            textLine->width = 0;
        // The highlighter was given the address of modifiedLines and finds the line there. The
        // repaint follows when it reports the line through LineHighlighted.
        modifiedLines.insert(line, true);
        return;
    }
    if (textLine) {
        // Without a definition the plain cut is the paint's own (in TextColor), so
        // the line is only left uncut here and cut when it is painted or measured.
        textLine->width = 0;
        textLine->words.clear();
        textLine->LineSymbols.clear();
        textLine->highlighted = false;
    }
    InvalidateLine(line);
}

void CodeEditField::LineHighlighted(int line)
{
    InvalidateLine(line);
    const std::shared_ptr<TextLine> l = lines->getLine(line);
    if (!l)
        return;
    // A name found again replaces its earlier entry. The map does not keep the line alive, so a
    // reader must lock the entry and check it.
    for (auto it = l->LineSymbols.cbegin(); it != l->LineSymbols.cend(); ++it)
        CurrentDocumentSymbols.insert(it.key(), l);
}

void CodeEditField::LineSymbolsRemoved(const QStringList& symbols)
{
    for (const QString& name : symbols) {
        const auto it = CurrentDocumentSymbols.constFind(name);
        if (it == CurrentDocumentSymbols.cend())
            continue;
        // A removal that arrives late must not drop a symbol highlighting re-added.
        const std::shared_ptr<TextLine> holder = it.value().lock();
        // The entry stays if its line still carries the name and is still the one found at its own
        // offset. A line taken out of the document may live on elsewhere, so being alive is not
        // enough.
        if (holder && holder->LineSymbols.contains(name) &&
            lines->getLine(lines->findLineNumberForOffset(holder->offset)) == holder)
            continue;
        CurrentDocumentSymbols.remove(name);
    }
}

void CodeEditField::Highlight()
{
    if (highlighter && highlighter->State() == LineHighlighter::StateNotRunning)
        highlighter->Run();
}

// Text, selection and scrolling properties.

QString CodeEditField::Text() const
{
    return TextStorage->getText(0, TextStorage->Length());
}

void CodeEditField::setText(const QString& text)
{
    mIgnorerepaint = true;
    mCaretline = 0;
    // The selection goes to 0 while the old text is still in place, an offset that is valid for
    // the new text too, even an empty one.
    changeSelection(0, 0);
    UndoMgr->Reset();
    InvalidateAllLines(); // every line is due anyway: no mark per line is kept
    // Buffer before lines, since the line table works on the buffer; highlighting starts once both
    // hold the new text.
    TextStorage->setText(text);
    lines->setText(text);
    Highlight();
    InvalidateAllLines();
    mIgnorerepaint = false;
    Redraw(false);
}

int CodeEditField::TextLength() const
{
    return TextStorage->Length();
}

QString CodeEditField::SelText() const
{
    return TextStorage->getText(mSelStart, mSelLength);
}

void CodeEditField::setSelText(const QString& text)
{
    CurrentEventID = 0;
    // With nothing selected this inserts at the caret's offset.
    Replace(mSelStart, mSelLength, text, -1);
}

void CodeEditField::setSelStart(int value)
{
    changeSelection(value, 0);
    Redraw(false);
}

void CodeEditField::setSelLength(int value)
{
    // A negative value selects to the left of the present start.
    changeSelection(mSelStart, value);
    Redraw(false);
}

void CodeEditField::setCaretPos(int value)
{
    // Setting the position the caret already has leaves an existing selection alone.
    if (value != mCaretPos)
        changeSelection(value, 0);
}

int CodeEditField::caretDesiredColumn()
{
    const int offset = desiredColumnCharPos >= 0 ? desiredColumnCharPos : mCaretPos;
    int x = 0;
    int y = 0;
    XYAtCharPos(offset, x, y);
    // Turns a widget coordinate into one measured from the line's start, whatever the scrolling: x
    // 130 with a gutter of 40, a margin of 4 and a scroll of 20 gives 106.
    return x - LineNumOffset() - mLeftMarginOffset + mScrollPositionX;
}

void CodeEditField::setScrollPosition(int value)
{
    changeScrollValues(mScrollPositionX, value);
    Redraw(false);
}

void CodeEditField::setScrollPositionX(int value)
{
    changeScrollValues(value, mscrollPosition);
    Redraw(false);
}

void CodeEditField::setSyntaxDefinition(std::shared_ptr<HighlightDefinition> definition)
{
    mSyntaxDefinition = std::move(definition);
    // Folds are opened while the old definition's blocks still stand, so no line stays hidden
    // under a block the new definition may not have.
    lines->unfoldAll();
    InvalidateAllLines();
    CurrentDocumentSymbols.clear();
    if (highlighter) {
        // A run in progress is ended before the definition is swapped, or it would finish with
        // rules it did not start with. The lines are marked after the swap and before the new run,
        // which has to cover them all.
        if (highlighter->State() == LineHighlighter::StateRunning)
            highlighter->Kill();
        highlighter->definition = mSyntaxDefinition;
        lines->MarkAllLinesAsChanged();
        Highlight();
    }
    if (!mSyntaxDefinition && events.HighlightingComplete)
        events.HighlightingComplete(this);
}

// Appearance properties.

void CodeEditField::setTextFont(const QString& name)
{
    if (name.compare(mTextFont, Qt::CaseInsensitive) == 0)
        return;
    mTextFont = name;
    // Zero means not measured; TextHeight fills it in at the next call, so the scroll ranges below
    // already use the new font.
    mTextHeight = 0;
    InvalidateAllLines();
    CalculateMaxHorizontalSB();
    CalculateMaxVerticalSB();
    Redraw(false);
}

void CodeEditField::setTextSize(int size)
{
    if (size == mTextSize)
        return;
    mTextSize = size;
    mTextHeight = 0;
    CalculateMaxHorizontalSB();
    CalculateMaxVerticalSB();
    InvalidateAllLines();
    Redraw(false);
}

int CodeEditField::TextHeight()
{
    if (mTextHeight == 0)
        mTextHeight = tmpPicture().TextHeight();
    // The extra pixel separates the rows and is left out of the cached value.
    return mTextHeight + 1;
}

// For properties that leave the row height and gutter width as they are: neither cached
// measurement is reset here.
#define QL_REPAINTING_SETTER(Name, field, Type)                                                    \
    void CodeEditField::set##Name(Type value)                                                      \
    {                                                                                              \
        field = value;                                                                             \
        InvalidateAllLines();                                                                      \
        Redraw(false);                                                                             \
    }

QL_REPAINTING_SETTER(TextColor, mTextColor, quint32)
QL_REPAINTING_SETTER(BackColor, mBackColor, quint32)
QL_REPAINTING_SETTER(Border, mDrawFrame, bool)
QL_REPAINTING_SETTER(LeftMarginOffset, mLeftMarginOffset, int)
QL_REPAINTING_SETTER(LineNumbersColor, mLineNumbersColor, quint32)
QL_REPAINTING_SETTER(GutterBackgroundColor, mGutterBackgroundColor, quint32)
QL_REPAINTING_SETTER(GutterSeparationLineColor, mGutterSeparationLineColor, quint32)
QL_REPAINTING_SETTER(DisplayDirtyLines, mDisplaydirtylines, bool)
QL_REPAINTING_SETTER(DirtyLinesColor, mDirtylinescolor, quint32)
#undef QL_REPAINTING_SETTER

void CodeEditField::setTextSelectionColor(quint32 colour)
{
    // Zero stands for the default highlight colour, as it does in Event_Open.
    mTextselectioncolor = colour == 0 ? EditFieldGlobals::HighlightColor() : colour;
}

void CodeEditField::setCaretColor(quint32 colour)
{
    mCaretColor = colour;
    Redraw(false);
}

void CodeEditField::setBorderColor(quint32 colour)
{
    mFrameColor = colour;
    Redraw(false);
}

void CodeEditField::setTabWidth(int width)
{
    mTabwidth = width;
    lines->setTabWidth(width);
    // Wider or narrower tabs move the text sideways, so the desired column is taken afresh from
    // the caret.
    updateDesiredColumn(-1);
    InvalidateAllLines();
    Redraw(false);
}

void CodeEditField::setDisplayInvisibleCharacters(bool on)
{
    mDisplayInvisibleCharacters = on;
    updateDesiredColumn(-1);
    InvalidateAllLines();
    Redraw(false);
}

void CodeEditField::setDisplayLineNumbers(bool on)
{
    mDisplayLineNumbers = on;
    updateDesiredColumn(-1);
    InvalidateAllLines();
    Redraw(false);
}

void CodeEditField::setLineNumbersTextFont(const QString& name)
{
    mLinenumberstextfont = name;
    mlineNumOffset = 0;
    InvalidateAllLines();
    Redraw(false);
}

void CodeEditField::setLineNumbersTextSize(int size)
{
    mLinenumberstextsize = size;
    mlineNumOffset = 0;
    InvalidateAllLines();
    Redraw(false);
}

void CodeEditField::setEnableLineFoldings(bool on)
{
    // Done while folding is still on: afterwards changeSelection no longer steps over hidden
    // lines, and the caret could land in one.
    if (mEnablelinefoldings && !on)
        lines->unfoldAll();
    mEnablelinefoldings = on;
    mlineNumOffset = 0;
    updateDesiredColumn(-1);
    InvalidateAllLines();
    Redraw(false);
}

int CodeEditField::LineNumOffset()
{
    if (!mDisplayLineNumbers)
        return 0;
    if (mlineNumOffset == 0) {
        EditGraphics& g = tmpPicture();
        g.setTextFont(mLinenumberstextfont);
        g.setTextSize(mLinenumberstextsize);
        g.setBold(true);
        // Measured in bold on the last line number, which has the most digits. If "250" is 21
        // wide, the gutter is 31, and a fold marker 9 wide brings it to 42.
        mlineNumOffset = int(g.StringWidth(QString::number(lines->Count())) + 10.0);
        if (mEnablelinefoldings)
            mlineNumOffset += BlockStartImage().width() + 2;
    }
    return mlineNumOffset;
}

void CodeEditField::setDisplayRightMarginMarker(bool on)
{
    mDisplayrightmarginmarker = on;
    Redraw(false);
}

int CodeEditField::RightMarginAtPixel()
{
    // Zero means unset and gives the width of an A4 page in points, 595; setting 0 later brings
    // this default back.
    if (mRightmargin == 0)
        mRightmargin = QPageSize(QPageSize::A4).sizePoints().width();
    return mRightmargin;
}

void CodeEditField::setRightMarginAtPixel(int value)
{
    mRightmargin = value;
    Redraw(false);
}

int CodeEditField::MaxVisibleLines()
{
    // Counts whole rows: a height of 310 with rows of 15 gives 20, or 8 if the text has 8 lines.
    return int(std::min(double(height()) / TextHeight(), double(lines->Count())));
}

namespace {
const QImage& markerPicture(QImage& cache, int resource)
{
    // Loaded at first use into the caller's member, which the returned reference points to. A
    // picture that failed to load stays null and is tried again at the next call.
    if (cache.isNull())
        cache = EditFieldGlobals::loadMaskedPicture(EditFieldGlobals::pictureResource(resource));
    return cache;
}
} // namespace

const QImage& CodeEditField::BlockStartImage()
{
    return markerPicture(mBlockstartimage, 185);
}

const QImage& CodeEditField::BlockEndImage()
{
    return markerPicture(mBlockendimage, 182);
}

const QImage& CodeEditField::BlockFoldedImage()
{
    return markerPicture(mBlockfoldedimage, 183);
}

const QImage& CodeEditField::BookmarkImage()
{
    return markerPicture(mBookmarkimage, 186);
}

const QImage& CodeEditField::RightMarginLineImage()
{
    if (mRightmarginlineimage.isNull()) {
        // Red let through at about a third, as the grey mask of the line says.
        mRightmarginlineimage = QImage(1, 1, QImage::Format_ARGB32);
        // The alpha is 255 - 170 = 85, a third of full strength.
        mRightmarginlineimage.setPixel(0, 0, qRgba(255, 0, 0, 255 - 0xAA));
    }
    return mRightmarginlineimage;
}
