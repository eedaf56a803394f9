/*
 * Checks that a line table stays equal to a fresh scan of its text through edits, and that it
 * reports changes, folds blocks and tracks its longest line. A fixture edits a gap buffer and its
 * table in step, buffer first, and can scan the same text anew for comparison. Snapshots of
 * offset, length and line-end size are compared as text, while a separate check makes sure the cut
 * runs of a line still fit its characters. A listener registered for one table records the
 * messages it sends.
 */
#include "codeeditor/bus/Message.h"
#include "codeeditor/bus/MessageCenter.h"
#include "codeeditor/bus/MessageReceiver.h"
#include "codeeditor/lines/LineManager.h"
#include "codeeditor/lines/TextLine.h"
#include "codeeditor/text/GapBuffer.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
// What a line's place in the text comes down to. The length includes the line end, so "a" with a
// line feed has length 2 and delimiter 1, and each line starts where the one before ends.
struct Shape
{
    int offset;
    int length;
    int delimiter;
    bool operator==(const Shape&) const = default;
};

QList<Shape> shapes(const LineManager& table)
{
    QList<Shape> out;
    for (int i = 0; i < table.Count(); ++i) {
        const auto l = table.getLine(i);
        out.append({l->offset, l->length(), l->delimiterLength});
    }
    return out;
}

QString describe(const QList<Shape>& s)
{
    QStringList parts;
    for (const Shape& x : s)
        parts << QStringLiteral("(%1,%2,%3)").arg(x.offset).arg(x.length).arg(x.delimiter);
    return parts.join(QLatin1Char(' '));
}

// A buffer and its line table, edited together the way the control edits them.
struct Text
{
    GapBuffer buffer;
    // The table keeps the address of the buffer, which is why the buffer is declared first. A
    // copied Text would have a table that still points at the buffer of the original.
    LineManager table{&buffer, 4};
    explicit Text(const QString& text)
    {
        buffer.setText(text);
        table.setText(text);
    }
    void replace(int offset, int length, const QString& text)
    {
        // The removal is cut at the end of the text, and this has to be worked out before the
        // buffer changes, as its length is different afterwards. The table must hear what was
        // really removed: asked for 7 characters 2 before the end, it is told 2.
        const int removed = std::min(length, buffer.Length() - offset);
        buffer.replace(offset, length, text);
        table.replace(offset, removed, text);
    }
    // Scans the whole current text into a new table, which serves as the reference for the table
    // that was edited step by step.
    QList<Shape> fresh() const
    {
        GapBuffer b;
        const QString all = buffer.getText(0, buffer.Length());
        b.setText(all);
        LineManager scanned(&b, 4);
        scanned.setText(all);
        return shapes(scanned);
    }
};

// Where a cut line's runs leave its text: a gap, a run past its end, or a run
// whose kind does not match its characters. Empty when they fit.
QString runFault(const TextLine& line, const GapBuffer& buffer)
{
    // A line without runs has not been cut yet, so there is nothing to check.
    if (line.words.empty())
        return QString();
    // Run offsets count characters, so the text is compared as whole code points; a character
    // outside the BMP takes one place.
    const QList<uint> text = buffer.getText(line.offset, line.length()).toUcs4();
    int expected = 0;
    for (const TextSegment& run : line.words) {
        // An offset other than the expected one means a gap or an overlap. The check of the end
        // also keeps the loop below from reading beyond the text.
        if (run.offset != expected || run.EndOffset() > text.size())
            return QStringLiteral("run %1+%2 on a line of %3")
                .arg(run.offset)
                .arg(run.length())
                .arg(text.size());
        for (int i = run.offset; i < run.EndOffset(); ++i) {
            const uint c = text[i];
            const int kind = c == ' '                 ? TextSegment::TypeSpace
                             : c == '\t'              ? TextSegment::TypeTab
                             : c == '\r' || c == '\n' ? TextSegment::TypeLineEnd
                                                      : TextSegment::TypeText;
            if (kind != run.Type)
                return QStringLiteral("run %1 of kind %2 holds %3")
                    .arg(run.offset)
                    .arg(run.Type)
                    .arg(c);
        }
        expected = run.EndOffset();
    }
    // The runs joined up, but they must also reach the end of the line, or its last characters
    // would belong to none.
    return expected == text.size() ? QString() : QStringLiteral("runs end at %1").arg(expected);
}

// Records the messages of one table, whose address serves as the message type. The destructor
// unregisters it, so the message center keeps no pointer to a listener that has gone out of scope.
struct Listener : MessageReceiver
{
    QList<QPair<int, int>> heard; // kind, key 2
    QList<QVariant> payloads;
    explicit Listener(const void* type) { MessageCenter::registerForMessage(this, type); }
    ~Listener() override { MessageCenter::unregisterReceiver(this); }
    void receiveMessage(Message& m) override
    {
        // Key 1 is the kind and key 2 its value. A value that is no number, such as a list of
        // symbol names, turns into 0 here, so the raw value is kept beside it.
        heard.append({m.Info(1).toInt(), m.Info(2).toInt()});
        payloads.append(m.Info(2));
    }
    int count(int kind) const
    {
        return int(std::count_if(heard.begin(), heard.end(),
                                 [kind](const auto& h) { return h.first == kind; }));
    }
};

// Sets the block flags by hand, since no highlighter runs in these tests to find them.
void setBlocks(LineManager& table, const QList<int>& starts, const QList<int>& ends)
{
    for (int i : starts)
        table.getLine(i)->isBlockStart = true;
    for (int i : ends)
        table.getLine(i)->isBlockEnd = true;
}
} // namespace

class LineTableTest : public QObject
{
    Q_OBJECT

private slots:
    void scanningTable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("lineEnding");
        // Even an empty text has one line, of length 0, and its line ending defaults to a carriage
        // return.
        QTest::newRow("empty") << QString() << "(0,0,0)"
                               << "\r";
        // A line end at the very end of the text opens one more, empty line behind it.
        QTest::newRow("ends with LF") << "a\n"
                                      << "(0,2,1) (2,0,0)"
                                      << "\n";
        // The first carriage return stands alone because another follows it; the second joins the
        // line feed after it into one line end of size 2.
        QTest::newRow("three kinds") << "\r\r\n\n"
                                     << "(0,1,1) (1,2,2) (3,1,1) (4,0,0)"
                                     << "\n";
        // The emoji counts as one character, so the first line has length 4: emoji, x, and the two
        // of its line end.
        QTest::newRow("non-BMP") << QString::fromUcs4(U"\U0001F600x\r\ny", 5) << "(0,4,2) (4,1,0)"
                                 << "\r\n";
    }
    void scanningTable()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(QString, lineEnding);
        Text t(text);
        QCOMPARE(describe(shapes(t.table)), expected);
        QCOMPARE(t.table.lineEnding, lineEnding);
    }

    void emptyTextMessages()
    {
        GapBuffer b;
        LineManager table(&b, 4);
        Listener l(&table);
        table.setText(QString());
        // Kind 2 names a changed line, kind 1 the new number of lines and kind 3 the longest line.
        // An empty text has one line but no longest one, hence the -1.
        QCOMPARE(l.heard, (QList<QPair<int, int>>{{2, 0}, {1, 1}, {3, -1}}));
        QCOMPARE(table.longestLineIndex, -1);
    }

    void offsetsToLines()
    {
        Text t(QStringLiteral("ab\ncd\nef"));
        GapBuffer none;
        // A table that was never given a text has no lines at all, so the search finds none.
        QCOMPARE(LineManager(&none, 4).findLineNumberForOffset(3), -1);
        QCOMPARE(t.table.getLineNumberForOffset(0, 0), 0);
        QCOMPARE(t.table.getLineNumberForOffset(3, 0), 1);
        QCOMPARE(t.table.getLineNumberForOffset(2, 0), 0);
        // Offset 8 is the end of the text, behind the last character, and counts as part of the
        // last line.
        QCOMPARE(t.table.getLineNumberForOffset(8, 0), 2);
        QVERIFY(!t.table.getLine(3) && !t.table.getLine(-1));
    }

    void typingOneCharacterTouchesOneLine()
    {
        Text t(QStringLiteral("abc\nde\nf"));
        Listener l(&t.table);
        t.replace(5, 0, QStringLiteral("x"));
        QCOMPARE(describe(shapes(t.table)), QStringLiteral("(0,4,1) (4,4,1) (8,1,0)"));
        QCOMPARE(l.heard, (QList<QPair<int, int>>{{2, 1}}));
        t.replace(5, 0, QStringLiteral("y"));
        QCOMPARE(l.heard.last(), (QPair<int, int>{3, 1})); // now strictly the longest
    }

    // Deleting or typing one character changes the line in place: its runs
    // follow, so none reaches past the end of the text.
    void runsFollowOneCharacterEdits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("runs");
        QTest::newRow("last character of the text") << "ab\rabc def" << 9 << 1 << ""
                                                    << "0:3 1:1 0:2";
        // The two words now touch but stay separate runs. Neighbouring runs of the same kind are
        // allowed; gaps are not.
        QTest::newRow("a blank between two words") << "abc def" << 3 << 1 << ""
                                                   << "0:3 0:3";
        // The run of the removed letter would be empty, so it disappears.
        QTest::newRow("a word of one letter") << "a b" << 0 << 1 << ""
                                              << "1:1 0:1";
        QTest::newRow("a letter at a word's end") << "ab cd" << 2 << 0 << "x"
                                                  << "0:3 1:1 0:2";
        // At the border of a blank and a word the letter joins the word behind it, not a run of
        // its own.
        QTest::newRow("a letter before a word") << "ab cd" << 3 << 0 << "x"
                                                << "0:2 1:1 0:3";
        // With no word on either side the letter becomes a new run between the blanks.
        QTest::newRow("a letter between blanks") << "a  b" << 2 << 0 << "x"
                                                 << "0:1 1:1 0:1 1:1 0:1";
        // The blank splits the run of four letters into two of two, and the run of the line end
        // follows.
        QTest::newRow("a blank inside a word") << "abcd\r" << 2 << 0 << " "
                                               << "0:2 1:1 0:2 3:1";
        QTest::newRow("a tab at the line's start") << "ab" << 0 << 0 << "\t"
                                                   << "2:1 0:2";
    }
    void runsFollowOneCharacterEdits()
    {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(int, length);
        QFETCH(QString, insert);
        QFETCH(QString, runs);
        Text t(text);
        const int index = t.table.getLineNumberForOffset(offset, 0);
        const std::shared_ptr<TextLine> line = t.table.getLine(index);
        // The line has to be cut before the edit, or it would have no runs to carry along and the
        // check below would pass without testing anything.
        line->ParseLine(t.buffer, 0);
        t.replace(offset, length, insert);
        // This compares pointers: the table must still hold the same line object.
        QCOMPARE(t.table.getLine(index), line); // changed in place, not re-created
        QCOMPARE(runFault(*line, t.buffer), QString());
        QStringList kinds;
        for (const TextSegment& run : line->words)
            kinds << QStringLiteral("%1:%2").arg(run.Type).arg(run.length());
        QCOMPARE(kinds.join(u' '), runs);
    }

    void returnSplitsTheLineAndReportsTheCount()
    {
        Text t(QStringLiteral("abcd\nef"));
        Listener l(&t.table);
        t.replace(2, 0, t.table.lineEnding);
        // The break goes in after "ab", so "cd" becomes a line of its own that keeps the old line
        // end, and the last line moves from offset 5 to 6.
        QCOMPARE(describe(shapes(t.table)), QStringLiteral("(0,3,1) (3,3,1) (6,2,0)"));
        QCOMPARE(l.count(1), 1);
    }

    // Line ends typed or removed always give the table a fresh scan would give.
    void lineEndEditsMatchAFreshScan_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("insert");
        // The typed character is a line end, but not the one the table found in this text, so it
        // cannot be recognised by comparing with lineEnding.
        QTest::newRow("LF typed while ending is CR") << "ab\rcd" << 1 << 0 << "\n";
        // What remains of the pair is still a line end, so the number of lines stays and the
        // delimiter shrinks from 2 to 1.
        QTest::newRow("CR of CR LF removed") << "ab\r\ncd" << 2 << 1 << "";
        QTest::newRow("LF of CR LF removed") << "ab\r\ncd" << 3 << 1 << "";
        QTest::newRow("one-char line end removed") << "ab\ncd\nef" << 2 << 1 << "";
        // Removing the X brings the two halves together: two line ends become one and a line
        // disappears.
        QTest::newRow("char between CR and LF removed") << "a\rX\nb" << 2 << 1 << "";
        QTest::newRow("LF typed after a lone CR") << "a\rb" << 2 << 0 << "\n";
        // The reverse case: the letter parts the pair, and one line end becomes two, giving "a",
        // "x" and "b" a line each.
        QTest::newRow("char typed inside CR LF") << "a\r\nb" << 2 << 0 << "x";
    }
    void lineEndEditsMatchAFreshScan()
    {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(int, length);
        QFETCH(QString, insert);
        Text t(text);
        t.replace(offset, length, insert);
        QCOMPARE(describe(shapes(t.table)), describe(t.fresh()));
    }

    void modelOfRandomEdits()
    {
        // The fixed seed gives the same edits on each run, so a failing step number can be reached
        // again.
        QRandomGenerator rng(12);
        const QStringList pieces = {QStringLiteral("a"),   QStringLiteral("\r"),
                                    QStringLiteral("\n"),  QStringLiteral("\r\n"),
                                    QStringLiteral("bc"),  QString::fromUcs4(U"\U0001F600", 1),
                                    QStringLiteral(" \t"), QStringLiteral("x\ny\r")};
        Text t(QStringLiteral("start\r\nof\rtext\n"));
        for (int step = 0; step < 4000; ++step) {
            const int length = t.buffer.Length();
            // The offset may equal the length, so edits also happen behind the last character.
            const int offset = length == 0 ? 0 : rng.bounded(length + 1);
            // Three times in four the removal is 0 or 1 characters, which favours the small edits
            // that change a line in place; otherwise it is up to 7 and may reach beyond the end of
            // the text.
            const int remove = rng.bounded(4) == 0 ? rng.bounded(8) : rng.bounded(2);
            const QString insert =
                rng.bounded(3) == 0 ? QString() : pieces[rng.bounded(int(pieces.size()))];
            // Nothing would be removed or inserted, so there is no edit to check.
            if (remove == 0 && insert.isEmpty())
                continue;
            // The edited line has been cut, as painting cuts what it shows.
            t.table.getLine(t.table.getLineNumberForOffset(offset, 0))->ParseLine(t.buffer, 0);
            t.replace(offset, remove, insert);
            for (int i = 0; i < t.table.Count(); ++i)
                if (const QString fault = runFault(*t.table.getLine(i), t.buffer); !fault.isEmpty())
                    QFAIL(qPrintable(
                        QStringLiteral("step %1, line %2: %3").arg(step).arg(i).arg(fault)));
            const QList<Shape> expected = t.fresh();
            if (shapes(t.table) != expected)
                QFAIL(qPrintable(QStringLiteral("step %1: %2 vs fresh %3")
                                     .arg(step)
                                     .arg(describe(shapes(t.table)), describe(expected))));
            const auto longest = t.table.getLongestLine();
            // A missing longest line is accepted only for an empty text.
            QVERIFY(longest || t.buffer.Length() == 0);
            for (int i = 0; longest && i < t.table.Count(); ++i)
                QVERIFY(t.table.getLine(i)->length() <= longest->length());
        }
    }

    void longestLineFollowsInsertionsAndShortening()
    {
        Text t(QStringLiteral("a\nbbbbbb\ncc"));
        QCOMPARE(t.table.longestLineIndex, 1);
        t.replace(0, 0, QStringLiteral("z\n"));
        // The inserted line pushes the longest one down, so its index has to move although its own
        // text did not change.
        QCOMPARE(t.table.longestLineIndex, 2);
        Listener l(&t.table);
        // Three of the six letters go. The line stays the longest at length 4, and kind 3 is sent
        // all the same because the length changed while the index did not.
        t.replace(5, 3, QString());
        QCOMPARE(t.table.longestLineIndex, 2); // "bbb\n" still beats "cc"
        QVERIFY(l.heard.contains(QPair<int, int>{3, 2}));
    }

    void symbolRemovalsAreSentOrQueued()
    {
        Text t(QStringLiteral("a\nb\nc\nd\ne"));
        for (int i = 0; i < 5; ++i)
            t.table.getLine(i)->LineSymbols.insert(QStringLiteral("s%1").arg(i), QVariant());
        Listener l(&t.table);
        t.table.RemoveLineSymbols(0, 2);
        QCOMPARE(l.count(4), 1);
        QCOMPARE(l.payloads.last().toStringList().size(), 3);
        // No message arrives during this call; it comes once the event loop runs, which is why the
        // check after it waits.
        t.table.RemoveLineSymbols(0, 3);
        QCOMPARE(l.count(4), 1);
        QTRY_COMPARE(l.count(4), 2);
    }

    void foldingTheSevenLineBlock()
    {
        Text t(QStringLiteral("0\n1\n2\n3\n4\n5\n6"));
        LineManager& m = t.table;
        // The pairs nest: the block from 2 ends at 4, and the one from 0 ends at 5.
        setBlocks(m, {0, 2}, {4, 5});
        Listener l(&m);
        QCOMPARE(m.toggleLineFolding(0), 0);
        QCOMPARE(m.invisibleLines(), 5);
        QCOMPARE(l.count(1), 1);
        QCOMPARE(m.getNumberOfLinesNeededToView(1), 6);
        QCOMPARE(m.getNumberOfLinesNeededToView(7), 6);
        QCOMPARE(m.getNumberOfVisibleLinesUpToLine(3), 0);
        QCOMPARE(m.getNumberOfVisibleLinesUpToLine(6), 1);
        QCOMPARE(m.nextVisibleLine(3), 6);
        QCOMPARE(m.previousVisibleLine(3), 0);
        QCOMPARE(m.toggleLineFolding(5), 0);
        QCOMPARE(m.invisibleLines(), 0);
        QCOMPARE(m.toggleLineFolding(1), -1);

        m.toggleLineFolding(2);
        m.toggleLineFolding(0);
        m.toggleLineFolding(0);
        QList<bool> shown;
        for (int i = 0; i < 7; ++i)
            shown << m.getLine(i)->visible;
        QCOMPARE(shown, (QList<bool>{true, true, true, false, false, true, true}));
        m.toggleLineFolding(0);
        m.revealLine(3);
        QVERIFY(m.getLine(3)->visible);
        QVERIFY(!m.getLine(0)->folded && !m.getLine(2)->folded);

        const int heard = l.count(1);
        // Nothing is folded by now, so no message about the number of lines is due.
        m.unfoldAll();
        QCOMPARE(l.count(1), heard);
    }

    void blockSearchesAndUnmatchedStarts()
    {
        Text t(QStringLiteral("s\nse\ne\nx"));
        LineManager& m = t.table;
        setBlocks(m, {0, 1}, {1, 2});
        QCOMPARE(m.nextBlockEndLine(0, false), 1); // both start and end, at depth 0
        QCOMPARE(m.previousBlockStartLine(2, false), 1);
        m.getLine(3)->isBlockStart = true;
        QCOMPARE(m.toggleLineFolding(3), -1);
        QVERIFY(!m.getLine(3)->isBlockStart);
        QCOMPARE(m.nextBlockEndLine(3, true), -1);
    }

    void editAtTheEndOfAFoldedLineUnfoldsIt()
    {
        Text t(QStringLiteral("{\nx\n}\n"));
        setBlocks(t.table, {0}, {2});
        t.table.toggleLineFolding(0);
        // Offset 1 is behind the brace and before the line end, at the point where the hidden
        // lines begin. The insertion unfolds the block, so all lines are visible again.
        t.replace(1, 0, QStringLiteral("ab"));
        QVERIFY(!t.table.getLine(0)->folded);
        QCOMPARE(t.table.invisibleLines(), 0);
    }
};

QTEST_GUILESS_MAIN(LineTableTest)
#include "LineTableTest.moc"
