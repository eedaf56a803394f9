/*
 * Composes the editor's picture in memory and shows it. DrawContents repaints into mBackBuffer
 * only the rows that are invalid or touched by the old or new selection, copies that buffer to the
 * frame, and then adds the bracket mark, the margin line and the caret. The gutter has its own
 * image, which is laid over the rows once they are done. Redraw composes and asks for a paint;
 * paintEvent normally just shows the finished frame. The row painters share y as the lower edge of
 * a row's text, and each subtracts the text height to find the top.
 */
#include "codeeditor/control/CodeEditField.h"

#include "codeeditor/control/EditFieldGlobals.h"
#include "codeeditor/lines/EditGraphics.h"
#include "codeeditor/lines/LineManager.h"
#include "codeeditor/text/GapBuffer.h"

#include <QPaintEvent>
#include <QPainter>

void CodeEditField::Redraw(bool onlyIfCaretVisible)
{
    // Callers that set this flag to batch changes must clear it and call Redraw themselves, as
    // requests made meanwhile are dropped and not remembered.
    if (mIgnorerepaint)
        return;
    int top = mscrollPosition;
    // With folding on, mscrollPosition counts visible rows while mCaretline is a line index, so
    // the top must be converted before the two are compared.
    if (mEnablelinefoldings)
        top = lines->getNumberOfLinesNeededToView(top);
    if (onlyIfCaretVisible && (mCaretline < top || mCaretline > top + linesOnScreen))
        return;
    DrawContents(mFrame);
    frameStale = false;
    update();
}

void CodeEditField::paintEvent(QPaintEvent*)
{
    // The frame is composed by DrawContents; a paint only shows it, unless the
    // framework asks before any frame of this size exists.
    if (frameStale || mFrame.size() != size())
        DrawContents(mFrame);
    frameStale = false;
    QPainter painter(this);
    painter.drawImage(0, 0, mFrame);
}

void CodeEditField::resizeEvent(QResizeEvent* event)
{
    // Only marks the frame. The following paint composes it at the new size.
    frameStale = true;
    QWidget::resizeEvent(event);
}

void CodeEditField::DrawContents(QImage& target)
{
    // A widget without area still gets a 1 by 1 image, since a QImage of zero size is null and
    // cannot be painted on.
    const int w = std::max(width(), 1);
    const int h = std::max(height(), 1);
    // A new buffer holds no rows from earlier passes, so every line is invalidated. The scrollbar
    // ranges are worked out again because they depend on the view's size.
    if (mBackBuffer.isNull() || mBackBuffer.width() != width() ||
        mBackBuffer.height() != height()) {
        mBackBuffer = QImage(w, h, QImage::Format_RGB32);
        mBackBuffer.fill(Qt::black);
        CalculateMaxHorizontalSB();
        CalculateMaxVerticalSB();
        InvalidateAllLines();
    }
    if (target.size() != QSize(w, h))
        target = QImage(w, h, QImage::Format_RGB32);
    EditGraphics bb(&mBackBuffer);
    if (mDisplayLineNumbers)
        paintGutterBackground();

    // The values of -1 stand for no selection, as rows are numbered from 0.
    CharSelection selection(-1, -1, -1, -1, mTextselectioncolor);
    if (mSelLength > 0)
        selection = CharSelection(
            mSelStart, mSelLength, lines->getLineNumberForOffset(mSelStart, 0),
            lines->getLineNumberForOffset(mSelStart + mSelLength, 0), mTextselectioncolor);

    bb.setTextSize(mTextSize);
    bb.setTextFont(mTextFont);
    const double textX = LineNumOffset() + mLeftMarginOffset - mScrollPositionX;
    // Starting one text height down puts the top of the first row at 0.
    double y = bb.TextHeight();
    int first = mscrollPosition;
    int last = std::min(lines->Count() - 1, mscrollPosition + MaxVisibleLines());
    if (mEnablelinefoldings) {
        // Hidden lines make it impossible to tell from a count where the view ends, so the loop
        // may run to the last line and stops when the buffer is full.
        first = lines->getNumberOfLinesNeededToView(mscrollPosition);
        last = lines->Count() - 1;
    }
    // Counts the lines passed, hidden ones included, because Redraw and ViewToCharPos add it to a
    // line index and not to a row.
    linesOnScreen = 0;
    const int rowHeight = TextHeight();
    for (int e = first; e <= last; ++e) {
        ++linesOnScreen;
        const std::shared_ptr<TextLine> line = lines->getLine(e);
        if (!line || !line->visible)
            continue;
        // Rows of the previously drawn selection are included so that a highlight that has moved
        // away is painted over.
        const bool due =
            invalidLines.contains(e) || fullRefresh || selection.IsLineIndexInRange(e) ||
            (previouslyDrawnSelection && previouslyDrawnSelection->IsLineIndexInRange(e));
        if (due) {
            if (mDisplayLineNumbers)
                paintGutterRow(e, *line, y);
            paintTextRow(bb, e, *line, y, textX, selection);
        }
        // A row that was not due still takes its space; its pixels remain in the buffer from an
        // earlier pass.
        y += rowHeight;
        if (bb.Height() < y - bb.TextHeight())
            break;
    }
    // Clears what is left under the last row, such as rows that were there before lines were
    // deleted or folded.
    const double below = y - bb.TextHeight();
    if (below < bb.Height()) {
        bb.ForeColor = mBackColor;
        bb.FillRect(0, below, bb.Width(), bb.Height() - below);
    }
    // Reset only after the loop and paintGutterBackground have read them. The selection is kept so
    // the next pass can erase it.
    invalidLines.clear();
    fullRefresh = false;
    previouslyDrawnSelection = selection;
    if (mDisplayLineNumbers)
        bb.DrawPicture(Gutter, 0, 0);
    if (mDrawFrame) {
        bb.ForeColor = mFrameColor;
        bb.DrawRect(0, 0, bb.Width(), bb.Height());
    }
    // The painter must end before the buffer is used as the source of the copy below.
    bb.painter().end();

    EditGraphics g(&target);
    g.setTextSize(mTextSize);
    g.setTextFont(mTextFont);
    // The whole buffer is copied on each pass, which wipes the old caret and marks. They are drawn
    // on the target only, so moving them needs no row repainted.
    g.DrawPicture(mBackBuffer, 0, 0, w, h, 0, 0, w, h);
    if (blockBeginPosX >= 0)
        PaintHighlightedBlock(g);
    if (mDisplayrightmarginmarker && RightMarginAtPixel() > 0)
        g.DrawPicture(RightMarginLineImage(),
                      LineNumOffset() + mLeftMarginOffset + RightMarginAtPixel() - mScrollPositionX,
                      0, 1, g.Height(), 0, 0, 1, 1);
    // During a text drag the caret shows where the text would land.
    PaintCaret(DragSource ? DragTextPos : mCaretPos, g);
    if (events.PaintOver)
        events.PaintOver(this, g);
}

void CodeEditField::paintGutterBackground()
{
    const int width = LineNumOffset();
    if (Gutter.isNull() || Gutter.height() != mBackBuffer.height() || Gutter.width() != width) {
        Gutter = QImage(std::max(width, 1), mBackBuffer.height(), QImage::Format_ARGB32);
        Gutter.fill(Qt::transparent);
    }
    // The strips are needed again only after a full refresh or a vertical scroll. Otherwise
    // paintGutterRow refreshes the rows that changed.
    if (!fullRefresh && mscrollPosition == lastDrawnTopLine)
        return;
    const int f = FoldingOffset();
    EditGraphics g(&Gutter);
    g.ForeColor = EditFieldGlobals::LighterColor(mGutterBackgroundColor, 10);
    g.FillRect(width - f, 0, f, Gutter.height());
    g.ForeColor = mGutterBackgroundColor;
    g.FillRect(0, 0, width - f, Gutter.height());
    g.ForeColor = mGutterSeparationLineColor;
    g.DrawLine(width - 1, 0, width - 1, g.Height());
    lastDrawnTopLine = mscrollPosition;
}

void CodeEditField::paintGutterRow(int e, TextLine& line, double y)
{
    // The row's top comes from the text font, as in paintTextRow. The line number font may differ
    // in size and would put the gutter out of step with the text.
    EditGraphics bbMetrics(&mBackBuffer);
    bbMetrics.setTextSize(mTextSize);
    bbMetrics.setTextFont(mTextFont);
    const int textHeight = bbMetrics.TextHeight();
    const double top = y - textHeight;
    const int h = TextHeight();
    const int width = LineNumOffset();
    const int f = FoldingOffset();
    EditGraphics g(&Gutter);
    g.setTextFont(mLinenumberstextfont);
    g.setTextSize(mLinenumberstextsize);
    if (mEnablelinefoldings) {
        g.ForeColor = EditFieldGlobals::LighterColor(mGutterBackgroundColor, 10);
        g.FillRect(width - f, top, f - 1, h);
    }
    const bool caretRow = mCaretline == e;
    g.ForeColor = caretRow ? EditFieldGlobals::DarkerColor(mGutterBackgroundColor, 20)
                           : mGutterBackgroundColor;
    // Stops one pixel short of the folding strip, so with no strip the separator line at width - 1
    // is not painted over.
    g.FillRect(0, top, width - 1 - f, h);
    g.setBold(caretRow);
    if (mDisplaydirtylines && line.isDirty) {
        g.ForeColor = mDirtylinescolor;
        // Fills three pixels just left of the separator: with a width of 50 that is 46 to 48, with
        // the line at 49.
        g.FillRect(width - 4, top, 3, h);
    }
    if (BookmarkTable.contains(e)) {
        // The hook may supply a picture for this line. A null one falls back to the standard
        // bookmark.
        QImage picture =
            events.UseBookmarkIconForLine ? events.UseBookmarkIconForLine(this, e) : QImage();
        if (picture.isNull())
            picture = BookmarkImage();
        g.DrawPicture(picture, 0, top + (textHeight - picture.height()) / 2.0);
    }
    // A line's own icon takes the place of its number.
    if (!line.icon.isNull()) {
        g.DrawPicture(line.icon, width - line.icon.width() - 2 - f,
                      top + (textHeight - line.icon.height()) / 2.0);
    } else {
        g.ForeColor = mLineNumbersColor;
        // Line indexes start at 0, so the first line shows 1. Subtracting the string's width
        // aligns numbers to the right, 2 pixels before the folding strip.
        const QString number = QString::number(e + 1);
        g.DrawString(number, (width - 2) - g.StringWidth(number) - f,
                     y - (h - g.TextAscent()) / 2.0);
    }
    if (mEnablelinefoldings) {
        const QImage* marker = nullptr;
        // A line that is both the start and the end of a block shows the start marker, so it can
        // still be folded.
        if (line.isBlockStart)
            marker = line.folded ? &BlockFoldedImage() : &BlockStartImage();
        else if (line.isBlockEnd)
            marker = &BlockEndImage();
        if (marker)
            g.DrawPicture(*marker, width - marker->width() - 1,
                          (y - h) + (h - marker->height()) / 2.0 + 1);
    }
    g.setBold(false);
}

void CodeEditField::paintRange(EditGraphics& g, const CharSelection& s, int e, double top, int h)
{
    // Ranges that react to focus turn into a darker shade of the background while the field is
    // inactive.
    g.ForeColor = (hasFocus || !s.LosesFocus) ? s.SelectionColor
                                              : EditFieldGlobals::DarkerColor(mBackColor, 30);
    const int left = LineNumOffset();
    int xStart = 0;
    int xEnd = 0;
    int unusedY = 0;
    // Both ends are measured on row e even if they belong to other lines. The branches below use
    // only the ends that lie on this row.
    XYAtCharPos(s.offset, e, xStart, unusedY);
    XYAtCharPos(s.offset + s.length(), e, xEnd, unusedY);
    double x = 0;
    double w = 0;
    if (s.StartLine < e && e < s.EndLine) {
        g.FillRect(left, top, g.Width(), h);
        return;
    }
    if (s.StartLine == e && s.StartLine != s.EndLine) {
        x = xStart;
        // The extra 10 pixels push the rounded corners past the right edge, so the range looks
        // continuous into the next row.
        w = g.Width() - xStart + (s.Rounded ? 10 : 0);
    } else if (s.EndLine == e && s.StartLine != s.EndLine) {
        // Starts 10 pixels early to hide the left corners in the gutter area, and widens by the
        // same amount. With left 40 and xEnd 100, x is 30 and w is 70, still ending at 100.
        x = s.Rounded ? left - 10 : left;
        w = xEnd - left + (s.Rounded ? 10 : 0);
    } else {
        x = xStart;
        w = xEnd - xStart;
    }
    if (s.Rounded)
        g.FillRoundRect(x, top, w, h, 8, 8);
    else
        g.FillRect(x, top, w, h);
}

// Paints from back to front: row background, highlighted ranges, the hook below the text, the
// text, the hook above it, then the folded tail and the suggestion. Changing the order would let a
// background cover the text.
void CodeEditField::paintTextRow(EditGraphics& g, int e, TextLine& line, double y, double textX,
                                 const CharSelection& selection)
{
    const double top = y - g.TextHeight();
    const int h = TextHeight();
    const double baseline = y - (g.TextHeight() - g.TextAscent());
    const int left = LineNumOffset();

    quint32 colour = mBackColor;
    // The hook may have written to colour and still returned false, so the default is set again.
    if (!events.UseBackgroundColorForLine || !events.UseBackgroundColorForLine(this, e, colour))
        colour = mBackColor;
    g.ForeColor = colour;
    g.FillRect(left, top, g.Width() - left, h);

    // Later entries cover earlier ones, so the selection lies over highlighted words and the
    // matching block over the selection.
    QList<CharSelection> ranges = HighlightedRanges.SelectionsForLine(e);
    line.AppendHighlightedWords(ranges, e);
    ranges.append(selection);
    if (MatchingBlockHighlight)
        ranges.append(*MatchingBlockHighlight);
    for (const CharSelection& s : ranges) {
        if (s.IsLineIndexInRange(e))
            paintRange(g, s, e, top, h);
    }

    if (events.PaintBelowLine)
        events.PaintBelowLine(this, e, g, left, int(top), g.Width() - left - 1, h);
    line.Paint(*TextStorage, g, textX, baseline, mTextColor, mDisplayInvisibleCharacters, true);
    if (events.PaintAboveLine)
        events.PaintAboveLine(this, e, g, left, int(top), g.Width() - left - 1, h);

    if (line.folded) {
        const std::shared_ptr<TextLine> endLine = lines->getLine(lines->nextBlockEndLine(e, false));
        if (endLine) {
            // The closing line follows the folded one on the same row. The flag is set on the
            // shared line object, so it must be cleared again or the line would stay italic once
            // unfolded.
            endLine->italic = true;
            endLine->Paint(*TextStorage, g,
                           textX + line.TotalWidth() +
                               EditFieldGlobals::BlockFoldedTrailImage().width() + 6,
                           baseline, mTextColor, false, false);
            endLine->italic = false;
        }
    }
    if (mSelLength == 0 && mCaretline == e && !trailingSuggestion.isEmpty()) {
        g.ForeColor = 0xAAAAAA;
        g.DrawString(trailingSuggestion, AutocompleteSuggestionInsertionX, baseline);
    }
}

void CodeEditField::PaintCaret(int position, EditGraphics& g)
{
    // A field without focus shows a caret only as the drop position of a text drag.
    if (!hasFocus && !DragSource)
        return;
    // A selection hides the caret except while it is being dragged. CaretState lets the caret be
    // switched off, and Event_DragOver turns it on so the drop position stays visible.
    if ((mSelLength > 0 && !DragTextSelection) || !CaretState)
        return;
    int x = 0;
    int y = 0;
    // For the caret itself the stored mCaretline is used instead of looking the line up from the
    // offset.
    if (position == mCaretPos)
        XYAtCharPos(position, mCaretline, x, y);
    else
        XYAtCharPos(position, x, y);
    if (y < 0 || x < 0)
        return;
    g.ForeColor = mCaretColor;
    if (mThickInsertionPoint)
        g.PenWidth = 2;
    // XYAtCharPos returns the lower edge of the row, so the line is drawn upwards from it.
    g.DrawLine(x - 1, y - 1, x - 1, y - TextHeight() + 1);
    g.PenWidth = 1;
}

void CodeEditField::PaintHighlightedBlock(EditGraphics& g)
{
    if (!HighlightMatchingBrackets)
        return;
    g.PenWidth = 2;
    g.PenHeight = 2;
    g.ForeColor = 0x4444FF;
    const int h = g.TextHeight();
    // Moves left by half the width of a bracket so that the circle surrounds the character.
    const int left = int(blockBeginPosX - 2 - g.StringWidth(QStringLiteral("(")) / 2);
    g.DrawOval(left, blockBeginPosY - h - 1, h + 4, h + 4);
    g.PenWidth = 1;
    g.PenHeight = 1;
}

QImage CodeEditField::SelectedTextDragImage()
{
    const QString selected = SelText();
    // Cutting by code points keeps a surrogate pair whole. At most 200 are shown, with dots after
    // them when more are selected.
    const QList<uint> units = selected.toUcs4();
    QString s = QString::fromUcs4(reinterpret_cast<const char32_t*>(units.constData()),
                                  std::min<qsizetype>(units.size(), 200)) +
                QLatin1Char(' ');
    if (units.size() > 200)
        s += QStringLiteral("...");
    EditGraphics& measure = tmpPicture();
    // The picture is no wider than the field. Longer text wraps at that width, so the height is
    // measured with the same w.
    const int w =
        std::max(int(std::min(measure.StringWidth(s + QLatin1Char(' ')), double(width()))), 1);
    const int h = std::max(measure.StringHeight(s, w), 1);
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    EditGraphics g(&picture);
    g.setTextSize(mTextSize);
    g.setTextFont(mTextFont);
    g.DrawString(s, 0, g.TextAscent(), w);
    return picture;
}
