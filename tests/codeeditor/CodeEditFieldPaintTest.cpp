/*
 * Paints the edit control into an image and checks single pixels, the rows repainted and the
 * mapping between points and text offsets. A Painted opens the control with colours that can be
 * told apart, gives it focus and paints once, so a test starts from a finished frame. The test
 * then changes something, calls paint() and compares the rows it returns or probes the frame. Rows
 * are repainted when they are due, so a test that sets line or highlight fields directly has to
 * invalidate the lines itself.
 */
#include "codeeditor/control/CaretBlinker.h"
#include "codeeditor/control/CodeEditField.h"
#include "codeeditor/control/EditFieldGlobals.h"
#include "codeeditor/lines/EditGraphics.h"
#include "codeeditor/lines/LineManager.h"
#include "codeeditor/lines/TextLine.h"

#include <QScrollBar>
#include <QtTest>
#include <cmath>

namespace {
constexpr quint32 kBack = 0xFFFFFF;
constexpr quint32 kGutter = 0xDDDDDD;
constexpr quint32 kSelection = 0x00FF00;
constexpr quint32 kCaret = 0xFF0000;

// The control takes colours as 0xRRGGBB, while the pixels read from the frame carry 0xFF for
// opaque in the top byte.
QRgb rgb(quint32 colour)
{
    return QRgb(0xFF000000u | colour);
}

// A painted control with distinct colours, and the rows each paint repainted.
struct Painted
{
    CodeEditField field;
    QImage frame;
    QList<int> rows;

    // The Open handler must be assigned before Event_Open(). Focus comes before the paint, because
    // an unfocused control dims its selection. The last paint uses up the rows due from the setup.
    // The PaintBelowLine handler holds this, so a Painted has to stay where it was built.
    explicit Painted(const QString& text, bool lineNumbers = true)
    {
        field.resize(300, 200);
        field.events.Open = [lineNumbers](CodeEditField* f) {
            f->setTextFont(QStringLiteral("DejaVu Sans Mono"));
            f->setTextSize(12);
            f->setBackColor(kBack);
            f->setTextColor(0x000000);
            f->setTextSelectionColor(kSelection);
            f->setCaretColor(kCaret);
            f->setDisplayLineNumbers(lineNumbers);
            f->setGutterBackgroundColor(kGutter);
            f->setGutterSeparationLineColor(0x0000FF);
            f->setLineNumbersColor(0x000000);
        };
        field.Event_Open();
        field.setText(text);
        field.Event_GotFocus();
        field.events.PaintBelowLine = [this](CodeEditField*, int line, EditGraphics&, int, int, int,
                                             int) { rows << line; };
        paint();
    }
    // DrawContents() raises PaintBelowLine for each row it repaints, and the handler collects the
    // line numbers. An empty list means that nothing was due.
    QList<int> paint()
    {
        rows.clear();
        field.DrawContents(frame);
        return rows;
    }
    // Takes a row on screen, counted from the top of the view. With folded or scrolled lines this
    // is not the line number.
    int rowTop(int row) { return row * field.TextHeight(); }
    QRgb at(int x, int y) const { return frame.pixel(x, y); }
    bool columnHas(int x, int y0, int y1, QRgb colour) const
    {
        for (int y = y0; y < y1; ++y)
            if (frame.pixel(x, y) == colour)
                return true;
        return false;
    }
    // x1 and y1 are exclusive. One pixel that differs from the background is enough, so the box
    // has to leave out separators and neighbouring marks.
    bool inkInBox(int x0, int x1, int y0, int y1, QRgb background) const
    {
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if (frame.pixel(x, y) != background)
                    return true;
        return false;
    }
};

// No \r follows the last line, so the text has exactly count lines.
QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(QLatin1Char('\r'));
}
} // namespace

class CodeEditFieldPaintTest : public QObject
{
    Q_OBJECT

private slots:
    void firstPaintFillsEverythingAndBelowTheText()
    {
        Painted p(QStringLiteral("one\rtwo"));
        // The new size makes all rows due again after the paint in the constructor, and the frame
        // has to follow it.
        p.field.resize(300, 201);
        QCOMPARE(p.paint(), (QList<int>{0, 1}));
        QCOMPARE(p.at(250, 150), rgb(kBack));
        QVERIFY(p.inkInBox(p.field.LineNumOffset(), 100, 0, p.rowTop(1), rgb(kBack)));
        QCOMPARE(p.paint(), QList<int>{}); // nothing due
        QCOMPARE(p.frame.size(), QSize(300, 201));
    }

    void selectionRowsAndTheRowsItLeaves()
    {
        Painted p(numberedLines(10));
        p.field.changeSelection(p.field.CharPosAtLineNum(3) + 1, 3);
        QCOMPARE(p.paint(), (QList<int>{0, 3})); // the caret left line 0
        int x = 0;
        int y = 0;
        p.field.XYAtCharPos(p.field.CharPosAtLineNum(3) + 2, x, y);
        QCOMPARE(p.at(x, y - 3), rgb(kSelection));
        p.field.changeSelection(p.field.CharPosAtLineNum(7), 2);
        QCOMPARE(p.paint(), (QList<int>{3, 7}));
        // The row that holds the selection is painted again, while row 3 was cleaned by the paint
        // before and is no longer due.
        QCOMPARE(p.paint(), QList<int>{7});
        QVERIFY(!p.columnHas(x, p.rowTop(3), p.rowTop(4), rgb(kSelection)));
    }

    void multiLineSelectionShapes()
    {
        Painted p(numberedLines(6));
        const int start = p.field.CharPosAtLineNum(1) + 3;
        const int end = p.field.CharPosAtLineNum(4) + 2;
        p.field.changeSelection(start, end - start);
        p.paint();
        const int textLeft = p.field.LineNumOffset();
        int xs = 0;
        int xe = 0;
        int y = 0;
        p.field.XYAtCharPos(start, xs, y);
        p.field.XYAtCharPos(end, xe, y);
        const int mid1 = p.rowTop(1) + 2;
        QVERIFY(p.at(xs - 2, mid1) != rgb(kSelection));
        QCOMPARE(p.at(295, mid1), rgb(kSelection));
        const int gap = p.field.TextHeight() - 1; // the blank pixel row under the text
        QCOMPARE(p.at(textLeft + 1, p.rowTop(2) + gap), rgb(kSelection));
        QCOMPARE(p.at(textLeft + 1, p.rowTop(4) + gap), rgb(kSelection));
        QVERIFY(p.at(xe + 2, p.rowTop(4) + gap) != rgb(kSelection));
    }

    void unfocusedSelectionIsDimmed()
    {
        Painted p(QStringLiteral("abcdef"));
        p.field.changeSelection(1, 3);
        p.field.Event_LostFocus();
        p.paint();
        int x = 0;
        int y = 0;
        p.field.XYAtCharPos(2, x, y);
        // Without focus the selection is the background colour darkened by 30, not the selection
        // colour.
        QCOMPARE(p.at(x, y - 2), rgb(EditFieldGlobals::DarkerColor(kBack, 30)));
        p.field.Event_GotFocus();
        p.paint();
        QCOMPARE(p.at(x, y - 2), rgb(kSelection));
    }

    void gutterNumbersCaretRowAndSeparator()
    {
        Painted p(numberedLines(3));
        const int w = p.field.LineNumOffset();
        QVERIFY(w > 10);
        QCOMPARE(p.at(w - 1, p.rowTop(2) + 5), rgb(0x0000FF));
        // The caret row (line 0) is darker; the others keep the gutter colour.
        QCOMPARE(p.at(1, p.rowTop(0) + 1), rgb(EditFieldGlobals::DarkerColor(kGutter, 20)));
        QCOMPARE(p.at(1, p.rowTop(1) + 1), rgb(kGutter));
        QVERIFY(p.inkInBox(2, w - 2, p.rowTop(1), p.rowTop(2), rgb(kGutter)));
        p.field.setText(numberedLines(10));
        p.paint();
        QVERIFY(p.field.LineNumOffset() > w); // ten lines need another digit
    }

    void dirtyMarksFollowEditsAndSaving()
    {
        Painted p(numberedLines(3));
        p.field.setDisplayDirtyLines(true);
        p.field.setDirtyLinesColor(0xFF00FF);
        p.field.ClearDirtyLines();
        p.field.setSelStart(p.field.CharPosAtLineNum(1));
        p.field.setSelText(QStringLiteral("x"));
        p.paint();
        const int markX = p.field.LineNumOffset() - 3;
        QCOMPARE(p.at(markX, p.rowTop(1) + 2), rgb(0xFF00FF));
        QVERIFY(p.at(markX, p.rowTop(2) + 2) != rgb(0xFF00FF));
        // Resetting the dirty flag keeps the mark in the gutter; ResetUndo() further down removes
        // it.
        p.field.ResetUndoDirtyFlag();
        p.paint();
        QCOMPARE(p.at(markX, p.rowTop(1) + 2), rgb(0xFF00FF));
        p.field.ResetUndo();
        p.paint();
        QVERIFY(p.at(markX, p.rowTop(1) + 2) != rgb(0xFF00FF));
    }

    void foldMarkersAndFoldedBlocks()
    {
        Painted p(QStringLiteral("begin\r  inner\rend\rafter"));
        p.field.setEnableLineFoldings(true);
        // No definition is loaded, so the block flags are set by hand. The control does not notice
        // that, hence InvalidateAllLines().
        p.field.lines->getLine(0)->isBlockStart = true;
        p.field.lines->getLine(2)->isBlockEnd = true;
        p.field.InvalidateAllLines();
        p.paint();
        const int w = p.field.LineNumOffset();
        const int f = p.field.FoldingOffset();
        const QRgb foldColumn = rgb(EditFieldGlobals::LighterColor(kGutter, 10));
        QVERIFY(p.inkInBox(w - f, w - 1, p.rowTop(0), p.rowTop(1), foldColumn));
        QVERIFY(!p.inkInBox(w - f, w - 1, p.rowTop(1) + 1, p.rowTop(2) - 1, foldColumn));
        QCOMPARE(p.field.lines->toggleLineFolding(0), 0);
        QCOMPARE(p.paint(), (QList<int>{0, 3}));
        QCOMPARE(p.field.CharPosAtXY(w + 2, p.rowTop(1) + 2), p.field.CharPosAtLineNum(3));
        int x = 0;
        int y = 0;
        p.field.XYAtCharPos(p.field.CharPosAtLineNum(3), x, y);
        QCOMPARE(y, p.rowTop(2));
        // Hidden lines are counted as well, so this is 4 although two rows are painted.
        QCOMPARE(p.field.linesOnScreen, 4);
        p.field.setEnableLineFoldings(false);
        QVERIFY(!p.field.lines->getLine(0)->folded);
    }

    void selectionNeverRestsInAFoldedBlock()
    {
        Painted p(QStringLiteral("begin\rinner\rend\rafter"));
        p.field.setEnableLineFoldings(true);
        p.field.lines->getLine(0)->isBlockStart = true;
        p.field.lines->getLine(2)->isBlockEnd = true;
        p.field.lines->toggleLineFolding(0);
        p.field.changeSelection(p.field.CharPosAtLineNum(1) + 1, 0);
        QCOMPARE(p.field.CaretLine(), 3);
        p.field.changeSelection(p.field.CharPosAtLineNum(2), 0);
        QCOMPARE(p.field.CaretLine(), 0);
    }

    // Only the blink timer turns the caret's phase: the repaints that follow a
    // key (the highlighter's) leave it showing.
    void caretBlinksWithItsTimerOnly()
    {
        Painted p(QStringLiteral("abc"));
        p.field.setCaretPos(1);
        int x = 0;
        int y = 0;
        p.field.XYAtCharPos(1, x, y);
        const auto caretShown = [&] {
            // The caret covers the columns x - 1 and x. The range leaves out the top and bottom
            // pixel of the row.
            return p.columnHas(x - 1, y - p.field.TextHeight() + 1, y - 1, rgb(kCaret));
        };
        p.paint();
        QVERIFY(caretShown());
        QVERIFY(p.columnHas(x, y - p.field.TextHeight() + 1, y - 1, rgb(kCaret))); // 2 wide
        p.paint();
        QVERIFY(caretShown());
        // One blink hides the caret, and two paints leave it hidden. Reset() starts again with the
        // visible phase.
        p.field.blinkCaret();
        p.paint();
        p.paint();
        QVERIFY(!caretShown());
        p.field.caretBlinker->Reset(); // as a key does
        p.paint();
        QVERIFY(caretShown());
        p.field.changeSelection(0, 2);
        p.paint();
        p.paint();
        QVERIFY(!p.columnHas(x - 1, 0, p.field.TextHeight(), rgb(kCaret)));
    }

    void rowEventsAndOverlays()
    {
        Painted p(QStringLiteral("a\rb\rc"), false);
        p.field.events.UseBackgroundColorForLine = [](CodeEditField*, int line, quint32& colour) {
            colour = 0x0000AA;
            return line == 1;
        };
        p.field.setBorder(true);
        p.field.setBorderColor(0x123456);
        p.field.HighlightCharacterRange(4, 1, 0xFFAA00, false);
        p.field.InvalidateAllLines();
        p.paint();
        QCOMPARE(p.at(200, p.rowTop(1) + 2), rgb(0x0000AA));
        QCOMPARE(p.at(200, p.rowTop(0) + 2), rgb(kBack));
        QCOMPARE(p.at(0, 50), rgb(0x123456));
        QVERIFY(p.columnHas(2, p.rowTop(2), p.rowTop(3), rgb(0xFFAA00)));
        // The field is set directly, so its row has to be made due by hand. Later the blink clears
        // the highlight and makes the row due again.
        p.field.MatchingBlockHighlight = CharSelection(0, 1, 0, 0, 0xFFFF00);
        p.field.InvalidateLine(0);
        p.paint();
        QVERIFY(p.columnHas(1, p.rowTop(0), p.rowTop(1), rgb(0xFFFF00)));
        p.paint();
        QVERIFY(p.columnHas(1, p.rowTop(0), p.rowTop(1), rgb(0xFFFF00)));
        p.field.blinkCaret();
        p.paint();
        QVERIFY(!p.columnHas(1, p.rowTop(0), p.rowTop(1), rgb(0xFFFF00)));
    }

    void rightMarginAndBracketCircle()
    {
        Painted p(QStringLiteral("(x)"), false);
        p.field.setRightMarginAtPixel(100);
        p.field.setDisplayRightMarginMarker(true);
        p.paint();
        // The point is below the text, on white. Full red with less green shows the marker's line
        // at x = 100. A negative position hides the marker although it is still switched on.
        QVERIFY(qRed(p.at(100, 150)) == 255 && qGreen(p.at(100, 150)) < 255);
        p.field.setRightMarginAtPixel(-5);
        p.paint();
        QCOMPARE(p.at(100, 150), rgb(kBack));
        // The circle stays through repaints until the caret blinks.
        p.field.XYAtCharPos(0, p.field.blockBeginPosX, p.field.blockBeginPosY);
        p.paint();
        p.paint();
        QVERIFY(p.inkInBox(0, 30, 0, 20, rgb(kBack)));
        p.field.blinkCaret();
        // -1 stands for no circle.
        QCOMPARE(p.field.blockBeginPosX, -1);
    }

    void typingRepaintsOnlyItsLine()
    {
        Painted p(numberedLines(8));
        p.field.setSelStart(p.field.CharPosAtLineNum(2) + 2);
        // Uses up the rows due from moving the caret, so the next list shows the effect of the
        // insertion alone.
        p.paint();
        p.field.Insert(p.field.CaretPos(), QStringLiteral("Z"));
        QCOMPARE(p.paint(), QList<int>{2});
    }

    void scrollingClampsAndReports()
    {
        Painted p(numberedLines(40));
        QScrollBar vertical(Qt::Vertical);
        QScrollBar horizontal(Qt::Horizontal);
        p.field.SetScrollbars(&horizontal, &vertical);
        p.field.CalculateMaxVerticalSB();
        p.field.CalculateMaxHorizontalSB();
        const int visible = p.field.MaxVisibleLines();
        // Integer division counts whole rows. The scroll range ends where the last line fills the
        // last whole row, at 40 - visible.
        QCOMPARE(visible, 200 / p.field.TextHeight());
        QCOMPARE(vertical.maximum(), 40 - visible);
        QVERIFY(!horizontal.isEnabled());
        QStringList events;
        p.field.events.VerticalScrollValueChanged = [&](CodeEditField*) { events << "v"; };
        p.field.events.ScrollValuesChanged = [&](CodeEditField*) { events << "both"; };
        p.field.Event_MouseWheel(0, 0, 0, 3);
        QCOMPARE(p.field.ScrollPosition(), 3);
        QCOMPARE(vertical.value(), 3);
        QCOMPARE(events, (QStringList{"v", "both"}));
        p.field.ScrollEnd();
        QCOMPARE(p.field.ScrollPosition(), 40 - visible);
        p.field.PageDown();
        QCOMPARE(p.field.ScrollPosition(), 40 - visible);
        p.field.ScrollHome();
        events.clear();
        // -4 asks for a place above the top. The position is held at 0 and both events are still
        // raised, whereas a call with 0 and 0 raises none.
        p.field.changeScrollValues(0, -4);
        QCOMPARE(p.field.ScrollPosition(), 0);
        QCOMPARE(events, (QStringList{"v", "both"}));
        events.clear();
        p.field.changeScrollValues(0, 0);
        QVERIFY(events.isEmpty());
        p.field.changeScrollValues(0, 5);
        QCOMPARE(p.field.CharPosAtXY(p.field.LineNumOffset() + 1, 1), p.field.CharPosAtLineNum(5));
        p.field.setText(QStringLiteral("short"));
        p.field.CalculateMaxVerticalSB();
        // One line is fewer than the visible rows, and the maximum is held at 0 instead of going
        // negative.
        QCOMPARE(vertical.minimum(), 0);
        QCOMPARE(vertical.maximum(), 0);
    }

    void hitTestingInsideLines()
    {
        Painted p(QStringLiteral("abc\r\nxyz"), false);
        EditGraphics& g = p.field.tmpPicture();
        const int w = int(g.StringWidth(QStringLiteral("ab")));
        // With glyphs 7 pixels wide w is 14 and mid is ceil(14 - 3.5) = 11. A point from there on
        // falls behind b, and one pixel less falls in front of it.
        const int mid = int(std::ceil(w - int(g.StringWidth(QStringLiteral("b"))) / 2.0));
        QCOMPARE(p.field.CharPosAtXY(mid, 2), 2); // the middle of "b" and right of it
        QCOMPARE(p.field.CharPosAtXY(mid + 2, 2), 2);
        QCOMPARE(p.field.CharPosAtXY(mid - 1, 2), 1);
        // Right of the text gives the offset in front of \r\n, left of it the line start, and
        // below the last line the text end.
        QCOMPARE(p.field.CharPosAtXY(500, 2), 3);
        QCOMPARE(p.field.CharPosAtXY(-20, 2), 0);
        QCOMPARE(p.field.CharPosAtXY(500, 190), 8);
        int x = -1;
        int y = -1;
        p.field.XYAtCharPos(5, x, y);
        QCOMPARE(x, 0);
        QCOMPARE(y, 2 * p.field.TextHeight());
    }

    void viewFollowsTheCaretBeforeTheFirstPaint()
    {
        for (bool folding : {false, true}) {
            Painted p(numberedLines(50));
            p.field.setEnableLineFoldings(folding);
            p.field.linesOnScreen = 0; // as before any paint walked the lines
            p.field.ViewToCharPos(20, p.field.CharPosAtLineNum(20));
            const int top = p.field.ScrollPosition();
            QVERIFY(top <= 20 && 20 < top + p.field.MaxVisibleLines());
            p.field.linesOnScreen = 0;
            p.field.ViewToCharPos(49, p.field.TextLength());
            QCOMPARE(p.field.ScrollPosition(), 50 - p.field.MaxVisibleLines());
        }
    }

    void dragPictureOfTheSelection()
    {
        // 250 letters do not fit into the 300 pixels of the control. The picture is held to that
        // width and is taller than one row, while a short selection gets a narrower one.
        Painted p(QString(250, QLatin1Char('w')), false);
        p.field.changeSelection(0, 201);
        const QImage picture = p.field.SelectedTextDragImage();
        QCOMPARE(picture.width(), 300);
        QVERIFY(picture.height() > p.field.TextHeight());
        p.field.changeSelection(0, 3);
        QVERIFY(p.field.SelectedTextDragImage().width() < 300);
    }

    void sharedMarkerPictures()
    {
        QVERIFY(!CodeEditField::BlockStartImage().isNull());
        // The same address twice means that the picture is shared and not built for each call.
        QCOMPARE(&CodeEditField::BlockStartImage(), &CodeEditField::BlockStartImage());
        for (const QImage* image :
             {&CodeEditField::BlockEndImage(), &CodeEditField::BlockFoldedImage(),
              &CodeEditField::BookmarkImage()})
            QVERIFY(image->width() >= 9 && image->width() <= 11 && image->hasAlphaChannel());
    }
};

QTEST_MAIN(CodeEditFieldPaintTest)
#include "CodeEditFieldPaintTest.moc"
