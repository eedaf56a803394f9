/*
 * Checks how the edit control reacts to keys, mouse events, edits and highlighting, with its
 * clock, beep and modifier keys under the test's control. A test usually builds a Field, which
 * installs the hooks, opens the control, loads the text and, when given a definition, waits for
 * the highlighter. It then sends key events or calls the control directly and compares its state,
 * often packed into a short string by sel() or ranges(). Block flags and contexts come from the
 * highlighter, so a test that edits text calls settle() before it relies on them.
 */
#include "codeeditor/control/CharSelectionManager.h"
#include "codeeditor/control/CodeEditField.h"
#include "codeeditor/control/LineHighlighter.h"
#include "codeeditor/lines/HighlightContext.h"
#include "codeeditor/lines/HighlightDefinition.h"
#include "codeeditor/lines/LineManager.h"
#include "codeeditor/lines/TextLine.h"
#include "framework/Seams.h"

#include <QFile>
#include <QtTest>

namespace {

const QString kBlocks = QStringLiteral(
    "<highlightDefinition><name>B</name>"
    "<blockStartMarker indent=\"1\">^\\s*(if|sub)\\b</blockStartMarker>"
    "<blockEndMarker>^\\s*end\\b</blockEndMarker>"
    "<symbols><symbol type=\"Sub\"><entryRegEx>(?&lt;=\\bsub )\\w+</entryRegEx></symbol></symbols>"
    "<contexts><highlightContext name=\"c\" highlightColor=\"00FF00\"><startRegEx>/\\*</startRegEx>"
    "<endRegEx>\\*/</endRegEx></highlightContext></contexts></highlightDefinition>");

// Member order matters. Members are destroyed in reverse, so the control goes first, while the
// hooks are still installed. The hook lambdas hold this, so a Field has to stay where it was
// built.
struct Field
{
    qint64 now = 1000;
    int beeps = 0;
    bool shift = false;
    Seams::Hooks hooks;
    std::unique_ptr<Seams::ScopedHooks> scoped;
    CodeEditField field;

    explicit Field(const QString& text = QString(), const QString& definition = QString())
    {
        // The clock stands still until a test adds to now, so a check that depends on elapsed time
        // gives the same result on a slow machine.
        hooks.ticks = [this] { return now; };
        hooks.beep = [this] { ++beeps; };
        // Calls made outside a key event read these, not what earlier events left.
        hooks.optionKey = [] { return false; };
        hooks.commandKey = [] { return false; };
        // Shift is the one modifier a test can hold down for direct mouse calls, by setting shift.
        hooks.shiftKey = [this] { return shift; };
        scoped = std::make_unique<Seams::ScopedHooks>(hooks);
        field.resize(400, 200);
        field.events.Open = [](CodeEditField* f) {
            f->setTextFont(QStringLiteral("DejaVu Sans Mono"));
            f->setTextSize(12);
        };
        // The Open handler must be assigned before this call, because it sets the font and size
        // that row heights and hit tests depend on.
        field.Event_Open();
        field.setText(text);
        if (!definition.isEmpty()) {
            auto d = std::make_shared<HighlightDefinition>();
            d->loadFromXml(definition);
            field.setSyntaxDefinition(d);
            settle();
        }
    }
    // Runs the event loop until no line is left in modifiedLines and the highlighter is not
    // running. Both are checked, because changed lines may still wait for a run to start, and a
    // run may still be busy when the list is empty. On a timeout the macro records the failure and
    // returns from settle() alone, so the calling test goes on.
    void settle()
    {
        QTRY_VERIFY(field.modifiedLines.isEmpty() &&
                    field.highlighter->State() != LineHighlighter::StateRunning);
    }
    void key(int qtKey, Qt::KeyboardModifiers mods = {}, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        QCoreApplication::sendEvent(&field, &press);
    }
    // Sends one key press per character. Apart from the carriage return, each uses Key_A with the
    // real character as the event's text, so "/" arrives as Key_A with the text "/" and the
    // control has to insert the text, not the key.
    void type(const QString& text)
    {
        for (QChar c : text)
            key(c == u'\r' ? Qt::Key_Return : Qt::Key_A, {}, QString(c));
    }
    // Packs the state as start+length@caret: "6+4@6" is a selection from 6 to 10 with the caret
    // value 6.
    QString sel() const
    {
        return QStringLiteral("%1+%2@%3")
            .arg(field.SelStart())
            .arg(field.SelLength())
            .arg(field.CaretPos());
    }
};

// Writes each range as start-end:colour, with the end exclusive and the colour in decimal. The
// manager's own order is kept, so a comparison fixes the order too.
QString ranges(const CharSelectionManager& m)
{
    QStringList out;
    for (const CharSelection& r : m.Selections())
        out << QStringLiteral("%1-%2:%3").arg(r.offset).arg(r.EndOffset()).arg(r.SelectionColor);
    return out.join(u' ');
}

// A resource that cannot be opened gives an empty string, for which Field sets no definition.
QString resourceDefinition()
{
    QFile file(QStringLiteral(":/res/TEXT/1004.xml"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Qt Test runs each private slot as a test function of its own, and a slot ending in _data fills
// the table for the slot it is named after. A Field is local to its test; what can outlive one is
// static state such as CodeEditField::StartTextDrag.
class CodeEditFieldBehaviourTest : public QObject
{
    Q_OBJECT

private slots:
    void changeSelectionNormalises()
    {
        Field f(QStringLiteral("0123456789abc\r\nxyz"));
        int raised = 0;
        f.field.events.SelChanged = [&](CodeEditField*, int, int, int) { ++raised; };
        // A negative length selects backwards: 10 with -4 becomes start 6, length 4. Asking for 6
        // and 4 again changes nothing and raises no second event, so raised stays at 1.
        f.field.changeSelection(10, -4);
        QCOMPARE(f.sel(), QStringLiteral("6+4@6"));
        f.field.changeSelection(6, 4);
        QCOMPARE(raised, 1);
        // The text has 18 characters, so 99 is cut to 18 and no length remains.
        f.field.changeSelection(99, 5);
        QCOMPARE(f.sel(), QStringLiteral("18+0@18"));
        // Between CR and LF: forward to the next line, backward to the line text end.
        f.field.changeSelection(14, 0);
        // CR is at 13 and LF at 14. The caret came from 18, so it goes back to 13; below it comes
        // from 12 and goes on to 15. The result depends on where the caret was.
        QCOMPARE(f.field.SelStart(), 13);
        f.field.changeSelection(12, 0);
        f.field.changeSelection(14, 0);
        QCOMPARE(f.field.SelStart(), 15);
    }

    // The first line has its \r at 7, the second runs from 8 to its \r at 13, k is at 14 and the
    // text ends at 15. Expected values have the form of sel(). In the shift rows the caret value
    // stays at the end where the selection began, so 2+1@2 has grown to the right.
    void arrowKeys_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("expected");
        const int shift = Qt::ShiftModifier, alt = Qt::AltModifier, ctrl = Qt::ControlModifier;
        // Text: "abc def\rgh ij\rk"
        QTest::newRow("left") << 2 << 0 << int(Qt::Key_Left) << 0 << "1+0@1";
        QTest::newRow("left collapses") << 2 << 3 << int(Qt::Key_Left) << 0 << "2+0@2";
        QTest::newRow("right collapses") << 2 << 3 << int(Qt::Key_Right) << 0 << "5+0@5";
        QTest::newRow("option left from end") << 7 << 0 << int(Qt::Key_Left) << alt << "4+0@4";
        QTest::newRow("option left again") << 4 << 0 << int(Qt::Key_Left) << alt << "0+0@0";
        QTest::newRow("option right over one space")
            << 3 << 0 << int(Qt::Key_Right) << alt << "7+0@7";
        QTest::newRow("command left") << 10 << 0 << int(Qt::Key_Left) << ctrl << "8+0@8";
        QTest::newRow("command right") << 9 << 0 << int(Qt::Key_Right) << ctrl << "13+0@13";
        QTest::newRow("shift left at 0") << 0 << 0 << int(Qt::Key_Left) << shift << "0+0@0";
        QTest::newRow("shift right") << 2 << 0 << int(Qt::Key_Right) << shift << "2+1@2";
        QTest::newRow("shift command right")
            << 2 << 0 << int(Qt::Key_Right) << (shift | ctrl) << "2+5@2";
        QTest::newRow("up on first line") << 2 << 0 << int(Qt::Key_Up) << 0 << "0+0@0";
        // The second line starts at 8, so column 2 there is offset 10. From the last line, which
        // has none below it, Down goes to the text end at 15.
        QTest::newRow("down keeps the column") << 2 << 0 << int(Qt::Key_Down) << 0 << "10+0@10";
        QTest::newRow("down on last line") << 14 << 0 << int(Qt::Key_Down) << 0 << "15+0@15";
        QTest::newRow("command up") << 10 << 0 << int(Qt::Key_Up) << ctrl << "0+0@0";
        QTest::newRow("shift down") << 2 << 0 << int(Qt::Key_Down) << shift << "2+8@2";
        QTest::newRow("home only scrolls") << 9 << 0 << int(Qt::Key_Home) << 0 << "9+0@9";
        QTest::newRow("end only scrolls") << 9 << 0 << int(Qt::Key_End) << 0 << "9+0@9";
        QTest::newRow("control end only scrolls") << 9 << 2 << int(Qt::Key_End) << ctrl << "9+2@9";
    }
    void arrowKeys()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, expected);
        Field f(QStringLiteral("abc def\rgh ij\rk"));
        f.field.changeSelection(start, length);
        // Up and Down aim at a remembered column. It is renewed here so that the vertical rows
        // start from the column of the new selection.
        f.field.updateDesiredColumn(-1);
        f.key(key, Qt::KeyboardModifiers(mods));
        QCOMPARE(f.sel(), expected);
    }

    // The column aimed at is kept apart from the column reached. From 4 the first Down stops at 8,
    // the end of the one-letter line, and the second is back in column 4 at 9 + 4 = 13. Shift+Up
    // and Shift+Down cancel out and leave an empty selection.
    void verticalMovesKeepTheColumn()
    {
        Field f(QStringLiteral("abcdef\rx\rabcdef"));
        f.field.changeSelection(4, 0);
        f.field.updateDesiredColumn(-1);
        f.key(Qt::Key_Down);
        QCOMPARE(f.field.CaretPos(), 8);
        f.key(Qt::Key_Down);
        QCOMPARE(f.field.CaretPos(), 13);
        f.key(Qt::Key_Up, Qt::ShiftModifier);
        f.key(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(f.sel(), QStringLiteral("13+0@13"));
    }

    void selectLineAndScans()
    {
        Field f(QStringLiteral("ab  cd\r\nef"));
        f.field.SelectLine(0, true);
        QCOMPARE(f.sel(), QStringLiteral("0+6@0"));
        f.field.SelectLine(-1, true);
        f.field.SelectLine(2, true);
        QCOMPARE(f.beeps, 2);
        QCOMPARE(f.sel(), QStringLiteral("0+6@0"));
        // The scan begins after the given offset. From 1 it passes the blanks at 2 and 3; a limit
        // of 3 stops it there, while -1 sets no limit and it reaches c at 4.
        QCOMPARE(f.field.nextNonWhitespace(1, 3), 3);
        QCOMPARE(f.field.nextNonWhitespace(1, -1), 4);
        QCOMPARE(f.field.previousNonAlpha(0), 0);
        QCOMPARE(f.field.previousNonAlpha(1), 0);
        QCOMPARE(f.field.nextAlpha(1), 4);
        // Going back, the result is the offset just after the character found: b is at 1, which
        // gives 2.
        QCOMPARE(f.field.previousNonWhitespace(4), 2);
        QCOMPARE(f.field.nextCharInSet(0, QStringLiteral("[\\r\\n]")), 6);
    }

    void bracketPartners()
    {
        Field f(QStringLiteral("x(y(z)w"));
        // Nesting is counted: the bracket at 3 closes at 5, which leaves the one at 1 without a
        // partner. An opening bracket has its partner to the right and a closing one to the left,
        // so a search the other way gives -1.
        QCOMPARE(f.field.NextBlockChar(QStringLiteral("("), 3), 5);
        QCOMPARE(f.field.NextBlockChar(QStringLiteral("("), 1), -1);
        QCOMPARE(f.field.PreviousBlockChar(QStringLiteral("("), 5), -1);
        QCOMPARE(f.field.NextBlockChar(QStringLiteral(")"), 0), -1);
        f.field.setText(QStringLiteral("(a]b)"));
        // A closing bracket of another kind, here the ] at 2, does not end the search.
        QCOMPARE(f.field.NextBlockChar(QStringLiteral("("), 0), 4);
        QCOMPARE(CodeEditField::Reverse(QStringLiteral("abc")), QStringLiteral("cba"));
        QCOMPARE(CodeEditField::Reverse(QString()), QString());

        f.field.setText(QStringLiteral("x(y(z)w"));
        f.field.HighlightMatchingBracketsMode = 1;
        // The partner is shown until the caret blinks or moves.
        f.field.Insert(7, QStringLiteral(")"));
        QVERIFY(f.field.MatchingBlockHighlight);
        // The inserted ) at 7 belongs to the ( at 1, since 3 and 5 already form a pair.
        QCOMPARE(f.field.MatchingBlockHighlight->offset, 1);
        QCOMPARE(f.field.MatchingBlockHighlight->SelectionColor, 0xFFFF00u);
        QImage frame(f.field.size(), QImage::Format_RGB32);
        f.field.DrawContents(frame);
        QVERIFY(f.field.MatchingBlockHighlight);
        f.field.blinkCaret();
        QVERIFY(!f.field.MatchingBlockHighlight);
        // No opening bracket is left for this one, so the control beeps and shows no partner.
        f.field.Insert(8, QStringLiteral(")"));
        QCOMPARE(f.beeps, 1);
        QVERIFY(!f.field.MatchingBlockHighlight);
        // Stepping over a bracket shows its partner too.
        f.field.changeSelection(2, 0);
        f.field.moveCaretLeft();
        QCOMPARE(f.field.MatchingBlockHighlight->offset, 7);
    }

    void findSelectsLiteralText()
    {
        Field f(QStringLiteral("abc a.c [x]|\\ ABC\rsub s\r a.c\rend"), kBlocks);
        // The search text is taken literally. As a regular expression a.c would already match abc
        // at 0.
        QCOMPARE(f.field.Find(QStringLiteral("a.c"), false, false, true, 0), 4);
        QCOMPARE(f.field.Find(QStringLiteral("[x]|\\"), false, false, true, 0), 8);
        QCOMPARE(f.field.Find(QStringLiteral("ABC"), false, false, true, 0), 14);
        // The first flag ignores case, so abc is found as ABC at 14. A start of -1 continues from
        // the current selection: without the second flag the search then ends with -1 and keeps
        // the selection, and with it the search wraps round to 0.
        QCOMPARE(f.field.Find(QStringLiteral("abc"), true, false, true, 1), 14);
        QCOMPARE(f.field.Find(QStringLiteral("abc"), false, false, true, -1), -1);
        QCOMPARE(f.sel(), QStringLiteral("14+3@14"));
        QCOMPARE(f.field.Find(QStringLiteral("abc"), false, true, true, -1), 0);
        QCOMPARE(f.beeps, 1);
        QCOMPARE(f.field.Find(QString(), false, true, true, -1), -1);
        f.field.setEnableLineFoldings(true);
        f.field.ToggleLineFold(1);
        QVERIFY(!f.field.lines->getLine(2)->visible);
        QCOMPARE(f.field.Find(QStringLiteral("a.c"), false, false, true, 10), 25);
        QVERIFY(f.field.lines->getLine(2)->visible);
    }

    // The lists hold start, exclusive end and colour. A new range joins an overlapping one of the
    // same colour, and cuts what it covers out of a range of another colour. 5-8:2 laid on 0-10:1
    // leaves 0-5 and 8-10, and the new range comes last.
    void rangesMergeAndCut_data()
    {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QList<int>>("added");
        QTest::addColumn<QString>("expected");
        QTest::newRow("same colour merges")
            << QList<int>{0, 10, 1} << QList<int>{5, 20, 1} << "0-20:1";
        QTest::newRow("inside cuts in two")
            << QList<int>{0, 10, 1} << QList<int>{5, 8, 2} << "0-5:1 8-10:1 5-8:2";
        QTest::newRow("covering removes")
            << QList<int>{2, 5, 1} << QList<int>{0, 10, 2} << "0-10:2";
        QTest::newRow("over the tail")
            << QList<int>{0, 10, 1} << QList<int>{5, 15, 2} << "0-5:1 5-15:2";
        QTest::newRow("over the head")
            << QList<int>{3, 10, 1} << QList<int>{0, 5, 2} << "5-10:1 0-5:2";
        // With exclusive ends 0-5 and 5-10 share no character, so they stay two ranges even in the
        // same colour.
        QTest::newRow("touching stays apart")
            << QList<int>{0, 5, 1} << QList<int>{5, 10, 1} << "0-5:1 5-10:1";
    }
    void rangesMergeAndCut()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, added);
        QFETCH(QString, expected);
        CharSelectionManager m;
        m.AddSelection(CharSelection(stored[0], stored[1] - stored[0], 0, 0, quint32(stored[2])));
        m.AddSelection(CharSelection(added[0], added[1] - added[0], 0, 0, quint32(added[2])));
        QCOMPARE(ranges(m), expected);
        QVERIFY(!m.AddSelection(CharSelection(3, 0, 0, 0, 9)));
    }

    void highlightedRangesOfTheControl()
    {
        Field f(QStringLiteral("abcdef\rghi"));
        f.field.HighlightCharacterRange(10, 1, 0xFF, false);
        f.field.HighlightCharacterRange(2, 0, 0xFF, false);
        QCOMPARE(f.field.HighlightedRanges.Count(), 0);
        f.field.HighlightCharacterRange(5, 50, 0xFF, true);
        QCOMPARE(ranges(f.field.HighlightedRanges), QStringLiteral("5-10:255"));
        const CharSelection r = f.field.HighlightedRanges.Selections().front();
        QCOMPARE(r.EndLine, 1);
        QVERIFY(!r.LosesFocus);
        // An edit drops the highlighted ranges and does not shift them.
        f.type(QStringLiteral("x"));
        QCOMPARE(f.field.HighlightedRanges.Count(), 0);
    }

    void returnIndentsAfterABlockStart()
    {
        Field f(QStringLiteral("    if a"), kBlocks);
        // Return copies the four blanks and adds a tab for the block start's indent of 1. Eight
        // characters, the \r and five of indent put the caret at 14. After a line that starts no
        // block the indent is copied alone.
        f.field.changeSelection(8, 0);
        f.type(QStringLiteral("\r"));
        QCOMPARE(f.field.Text(), QStringLiteral("    if a\r    \t"));
        QCOMPARE(f.field.CaretPos(), 14);
        f.field.setText(QStringLiteral("  x"));
        f.field.changeSelection(3, 0);
        f.type(QStringLiteral("\r"));
        QCOMPARE(f.field.Text(), QStringLiteral("  x\r  "));
        f.field.setText(QStringLiteral("x"));
        QCOMPARE(f.field.IndentNewLine(0, f.field.lines->getLine(0), true), 0);
    }

    void blockEndTakesTheOpeningIndent()
    {
        Field f(QStringLiteral("  sub a\r\t\tx\r\t\tend"), kBlocks);
        QVERIFY(f.field.lines->getLine(2)->isBlockEnd);
        f.field.changeSelection(15, 0);
        // The end line takes the indent of the line that opened its block, so two tabs become two
        // blanks. The length is the same and the caret stays at 15. Once the edit is highlighted
        // again, a second call finds nothing to change and gives 0.
        QCOMPARE(f.field.IndentBlockEndLine(2, true), 2);
        QCOMPARE(f.field.Text(), QStringLiteral("  sub a\r\t\tx\r  end"));
        QCOMPARE(f.field.CaretPos(), 15);
        f.settle();
        QCOMPARE(f.field.IndentBlockEndLine(2, true), 0);

        f.field.setText(QStringLiteral("sub a\rx\r  y\r\tend"));
        f.settle();
        f.field.changeSelection(3, 0);
        // Lines inside the block get one tab and the end line returns to the indent of its start,
        // whatever blanks they had. The first line does not change, so the caret on it stays at 3.
        f.field.ReindentText();
        QCOMPARE(f.field.Text(), QStringLiteral("sub a\r\tx\r\ty\rend"));
        QCOMPARE(f.field.CaretPos(), 3);
        QCOMPARE(f.field.ReindentLine(0), 0);
    }

    void foldingAndBookmarks()
    {
        Field f(QStringLiteral("sub a\r x\r y\rend\rz"), kBlocks);
        f.field.setEnableLineFoldings(true);
        QCOMPARE(f.field.FoldingOffset(), CodeEditField::BlockStartImage().width() + 2);
        f.field.changeSelection(8, 0);
        f.field.ToggleLineFold(0);
        QVERIFY(f.field.lines->getLine(0)->folded);
        QVERIFY(!f.field.lines->getLine(1)->visible);
        QCOMPARE(f.field.CaretPos(), 0);
        // Toggling the end line acts on the whole block, so a block can be opened from there too.
        f.field.ToggleLineFold(3);
        QVERIFY(!f.field.lines->getLine(0)->folded);
        f.field.changeSelection(16, 0);
        f.field.FoldBlockAtCaretPos();
        QVERIFY(!f.field.lines->getLine(0)->folded);
        f.field.SelectLine(2, false);
        f.field.ToggleLineFold(0);
        f.field.SelectLine(2, false);
        QVERIFY(f.field.lines->getLine(2)->visible);
        QCOMPARE(f.field.SelText(), QStringLiteral(" y"));
        f.field.setEnableLineFoldings(false);
        f.field.ToggleLineFold(0);
        QVERIFY(!f.field.lines->getLine(0)->folded);

        f.field.AddBookmark(7);
        f.field.AddBookmark(2);
        f.field.AddBookmark(5);
        f.field.AddBookmark(2);
        QCOMPARE(f.field.BookmarkList(), QList<int>({2, 5, 7}));
        f.field.ClearBookmark(4);
        f.field.ClearBookmark(5);
        QVERIFY(!f.field.LineHasBookmark(5));
        f.field.ClearBookmarks();
        QVERIFY(f.field.BookmarkList().isEmpty());
    }

    void foldsFollowTheirMarkers()
    {
        Field f(QStringLiteral("sub a\r x\rend\rz"), kBlocks);
        f.field.setDisplayLineNumbers(true);
        f.field.setEnableLineFoldings(true);
        // A click in the fold column of the gutter folds and raises no gutter event.
        bool clicked = false;
        f.field.events.GutterClicked = [&](CodeEditField*, int, int, int) { clicked = true; };
        // The fold column is the right-hand part of the gutter, so two pixels left of its edge
        // hits it.
        f.field.Event_MouseDown(f.field.LineNumOffset() - 2, f.field.TextHeight() / 2);
        QVERIFY(f.field.lines->getLine(0)->folded);
        QVERIFY(!clicked);
        // The block marker goes away: the highlighter opens the fold again.
        f.field.Replace(0, 1, QStringLiteral("x"), -1);
        // The first line now reads "xub a" and matches no start marker. The highlighter has to
        // work through it before the fold opens.
        f.settle();
        QVERIFY(!f.field.lines->getLine(0)->folded);
        QVERIFY(f.field.lines->getLine(1)->visible);
    }

    void verticalMovesSkipFoldedLines()
    {
        Field f(QStringLiteral("sub a\r x\r y\rend\rz"), kBlocks);
        f.field.setEnableLineFoldings(true);
        f.field.ToggleLineFold(0);
        f.field.changeSelection(2, 0);
        f.field.updateDesiredColumn(-1);
        f.key(Qt::Key_Down);
        QVERIFY(f.field.lines->getLine(f.field.CaretLine())->visible);
        QVERIFY(f.field.CaretLine() > 2);
        f.key(Qt::Key_Up);
        QCOMPARE(f.field.CaretLine(), 0);
    }

    void blockContextsFlowOnToFollowingLines()
    {
        Field f(QStringLiteral("a\rb\rc\rd\re\rf\rg\rh\ri\rj"), kBlocks);
        int complete = 0;
        f.field.events.HighlightingComplete = [&](CodeEditField*) { ++complete; };
        f.field.changeSelection(f.field.CharPosAtLineNum(2) + 1, 0);
        f.type(QStringLiteral("/*"));
        f.settle();
        QTRY_VERIFY(complete > 0);
        for (int i = 2; i < 10; ++i)
            QVERIFY2(f.field.lines->getLine(i)->Context, qPrintable(QString::number(i)));
        QVERIFY(!f.field.lines->getLine(1)->Context);
        f.field.changeSelection(f.field.CharPosAtLineNum(5) + 1, 0);
        f.type(QStringLiteral("*/"));
        f.settle();
        for (int i = 5; i < 10; ++i)
            QVERIFY(!f.field.lines->getLine(i)->Context);
        QVERIFY(f.field.lines->getLine(4)->Context);
        QCOMPARE(f.field.lines->getLine(7)->words.front().textColor, 0u);
    }

    void typedTextIsShownAndHitOnceHighlighted()
    {
        Field f(QStringLiteral("Dim hello As Integer"), resourceDefinition());
        f.field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.field));
        f.field.changeSelection(9, 0);
        f.type(QStringLiteral("World"));
        f.settle();
        // What the control shows without any further event is a fresh paint.
        const QImage shown = f.field.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Invalidating the lines makes DrawContents() paint each row anew, so a row the control
        // did not update by itself shows up as a difference.
        f.field.InvalidateAllLines();
        QImage fresh;
        f.field.DrawContents(fresh);
        QCOMPARE(shown, fresh.convertToFormat(QImage::Format_RGB32));

        // A click lands where the glyphs are, also on runs cut since the last paint.
        const auto clickBefore = [&f](int offset) {
            int x = 0;
            int y = 0;
            // XYAtCharPos() gives the left edge of the character and the bottom of its row, so x +
            // 1, y - 2 is a point inside the character and left of its middle.
            f.field.XYAtCharPos(offset, x, y);
            f.field.Event_MouseDown(x + 1, y - 2);
            f.field.Event_MouseUp(x + 1, y - 2);
            return f.field.SelStart();
        };
        QCOMPARE(clickBefore(12), 12);
        f.field.setIgnoreRepaint(true);
        f.field.ReHighlight();
        f.settle();
        QCOMPARE(clickBefore(16), 16);
        QCOMPARE(clickBefore(3), 3);
    }

    void mouseClicksAndTheGutter()
    {
        Field f(QStringLiteral("alpha beta\rgamma\rdelta"));
        f.field.setDisplayLineNumbers(true);
        const int gutter = f.field.LineNumOffset();
        const int h = f.field.TextHeight();
        int x = 0;
        int y = 0;
        f.field.XYAtCharPos(8, x, y);
        QVERIFY(f.field.Event_MouseDown(x, y - 2));
        QCOMPARE(f.sel(), QStringLiteral("8+0@8"));
        // The owner takes the click; a contextual click leaves the selection too.
        f.field.events.MouseDown = [](CodeEditField*, int, int) { return true; };
        f.field.Event_MouseDown(gutter + 1, h / 2);
        f.field.events.MouseDown = nullptr;
        QVERIFY(!f.field.Event_MouseDown(gutter + 1, h / 2, true));
        QCOMPARE(f.sel(), QStringLiteral("8+0@8"));
        // Shift extends the selection from 8 to the text start. The caret value stays at the end
        // where it began, 8.
        f.shift = true;
        f.field.Event_MouseDown(gutter + 1, h / 2);
        QCOMPARE(f.sel(), QStringLiteral("0+8@8"));
        f.shift = false;

        int clicked = -1;
        f.field.events.GutterClicked = [&](CodeEditField*, int line, int, int) { clicked = line; };
        f.field.Event_MouseDown(2, h + h / 2);
        QCOMPARE(clicked, 1);
        QCOMPARE(f.field.SelText(), QStringLiteral("gamma"));
        f.field.Event_MouseDown(2, 2 * h + h / 2);
        f.field.Event_MouseDrag(2, h / 2);
        QCOMPARE(f.field.SelText(), QStringLiteral("alpha beta\rgamma\rdelta"));
        // A drag of less than four pixels does nothing.
        f.field.changeSelection(0, 0);
        f.field.Event_MouseDown(gutter + 3, h / 2);
        f.field.Event_MouseDrag(gutter + 6, h / 2);
        QCOMPARE(f.field.SelLength(), 0);
    }

    void doubleClicks()
    {
        Field f(QStringLiteral("call(a, b)   word.x"));
        // Two calls 5 ticks and 2 pixels apart make a double click. The 100 ticks before the first
        // set it apart from the previous pair. What gets selected depends on the caret set by
        // changeSelection(), as the mouse position is the same for each offset.
        const auto doubleClickAt = [&](int offset) -> QString {
            f.field.changeSelection(offset, 0);
            f.now += 100;
            f.field.checkDoubleClick(50, 5);
            f.now += 5;
            f.field.changeSelection(offset, 0);
            if (!f.field.checkDoubleClick(52, 5))
                return QStringLiteral("no double click");
            return f.field.SelText();
        };
        // A bracket, opening at 4 or closing at 9, selects what lies between the pair. Elsewhere
        // the run of like characters is taken, so a blank selects three blanks and word ends at
        // the dot.
        QCOMPARE(doubleClickAt(4), QStringLiteral("a, b"));
        QCOMPARE(doubleClickAt(9), QStringLiteral("a, b"));
        QCOMPARE(doubleClickAt(11), QStringLiteral("   "));
        QCOMPARE(doubleClickAt(15), QStringLiteral("word"));
        // Five pixels apart is no double click.
        f.field.changeSelection(15, 0);
        f.now += 100;
        f.field.checkDoubleClick(50, 5);
        QVERIFY(!f.field.checkDoubleClick(56, 5));
    }

    void draggingTextMovesIt()
    {
        Field f(QStringLiteral("one two three"));
        // Takes the place of the platform's drag and runs inside Event_MouseDrag(), so the drops
        // happen while the control is dragging its own text. The first is therefore a move: "two"
        // is dropped at 13 and, with its three old characters gone, starts at 10.
        CodeEditField::StartTextDrag = [](CodeEditField* field, const QString& text,
                                          const QImage&) {
            QCOMPARE(text, QStringLiteral("two"));
            field->DragTextPos = 13;
            field->Event_DropObject(text);
            QCOMPARE(field->Text(), QStringLiteral("one  threetwo"));
            QCOMPARE(field->SelText(), QStringLiteral("two"));
            // Offset 11 lies within the dragged range from 10 to 13, and a drop onto itself
            // changes nothing.
            field->DragTextPos = 11;
            field->DragTextSelection = DataRange(10, 3);
            field->Event_DropObject(text);
            QCOMPARE(field->Text(), QStringLiteral("one  threetwo"));
        };
        f.field.changeSelection(4, 3);
        int x = 0;
        int y = 0;
        f.field.XYAtCharPos(5, x, y);
        f.field.Event_MouseDown(x, y - 2);
        QVERIFY(f.field.DragTextOnDrag);
        f.field.Event_MouseDrag(x + 20, y - 2);
        // The hook is static and would otherwise reach the tests that follow.
        CodeEditField::StartTextDrag = nullptr;
        QVERIFY(!CodeEditField::DragSource);
        // One Undo takes back the removal and the insertion together.
        f.field.Undo();
        QCOMPARE(f.field.Text(), QStringLiteral("one two three"));

        // Text from elsewhere is inserted at the drop offset and selected.
        f.field.DragTextPos = 3;
        f.field.Event_DropObject(QStringLiteral("!!"));
        QCOMPARE(f.field.Text(), QStringLiteral("one!! two three"));
        QCOMPARE(f.sel(), QStringLiteral("3+2@5"));
    }

    void symbolsOfTheScript()
    {
        Field f(QStringLiteral("Dim x\rSub Main()\r  x = 1\r  If x Then\r    x = 2\r  End If\r"
                               "End Sub\rFunction Two() As Integer\rEnd Function"),
                resourceDefinition());
        QCOMPARE(f.field.SymbolCount(), 2);
        const auto all = f.field.DocumentSymbols();
        QCOMPARE(all.value(QStringLiteral("Main")).Offset, 10);
        QCOMPARE(all.value(QStringLiteral("Two")).Type, QStringLiteral("Function"));
        QVERIFY(!f.field.SymbolAtLine(0));
        QCOMPARE(f.field.SymbolAtLine(1)->Name, QStringLiteral("Main"));
        QCOMPARE(f.field.SymbolAtLine(4)->Name, QStringLiteral("Main"));
        QCOMPARE(f.field.SymbolAtLine(2)->Offset, 10);
        QVERIFY(!f.field.SymbolAtLine(99));
        f.field.changeSelection(f.field.CharPosAtLineNum(8), 0);
        QCOMPARE(f.field.CaretSymbol()->Name, QStringLiteral("Two"));
        f.field.setSyntaxDefinition(nullptr);
        QCOMPARE(f.field.SymbolCount(), 0);
    }
};

// The Q_OBJECT class is defined in a .cpp, so moc's output has to be included here, after the
// class.
QTEST_MAIN(CodeEditFieldBehaviourTest)
#include "CodeEditFieldBehaviourTest.moc"
