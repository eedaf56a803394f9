/*
 * Checks that text laid out bit by bit ends up with the same geometry as text laid out in one go.
 * An EditField is shown, filled and changed through key and input method events, its remaining
 * paragraphs are finished, and the result is compared with a fresh PaneLayout on a copy of the
 * document. Other slots look at the time before the layout is finished, when the event loop still
 * has to run: line numbers must be exact, the view must stay put, and a document out of view must
 * wait. RunningSums is checked by itself against a plain vector.
 */
#include "framework/PaneLayout.h"
#include "framework/EditField.h"
#include "framework/RunningSums.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

namespace {

// Paragraphs of varied length, every seventh one empty, some with a line
// break inside: enough to wrap in a narrow field.
QString paragraphs(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i) {
        // The empty case wins over the line break: 27 fits both tests (27 % 7 is 6, 27 % 5 is 2)
        // and gives an empty paragraph.
        if (i % 7 == 6)
            list << QString();
        else
            list << QStringLiteral("Paragraph %1 ").arg(i) +
                        QStringLiteral("with some words ").repeated(1 + i % 11) +
                        (i % 5 == 2 ? QStringLiteral("\nafter a line break") : QString());
    }
    // The carriage return separates paragraphs, while the newline above breaks a line inside one,
    // so the number of blocks equals count.
    return list.join(u'\r');
}

PaneLayout* layoutOf(const EditField& field)
{
    // Callers use the result unchecked and so rely on the field having put a PaneLayout on its
    // document; for another layout the cast gives null.
    return qobject_cast<PaneLayout*>(field.document()->documentLayout());
}

void layOutAll(const EditField& field)
{
    // Block numbers start at 0, hence the last is blockCount() - 1. Finishing the layout here
    // directly frees the tests from the timing of the event loop.
    layoutOf(field)->layOutUpTo(field.document()->blockCount() - 1);
}

// Every paragraph's rectangle and line count in a copy of the field's
// document, laid out from nothing with the same page, font and options.
struct FreshLayout
{
    explicit FreshLayout(const QTextDocument& shown) : copy(shown.clone())
    {
        // Font, options, margin and page size all decide where lines break and how high they are,
        // so they are in place before the one layout pass runs.
        copy->setDefaultFont(shown.defaultFont());
        copy->setDefaultTextOption(shown.defaultTextOption());
        copy->setDocumentMargin(shown.documentMargin());
        copy->setPageSize(shown.pageSize());
        layout = new PaneLayout(copy.get());
        // The document takes ownership of its layout, so the raw pointer lives as long as copy and
        // must not be deleted.
        copy->setDocumentLayout(layout);
        layout->layOutUpTo(copy->blockCount() - 1);
    }
    std::unique_ptr<QTextDocument> copy;
    PaneLayout* layout = nullptr;
};

// A failed check in here returns from this helper alone: QTest records the failure, but the
// calling slot goes on.
void compareWithFreshLayout(const EditField& field)
{
    layOutAll(field);
    const FreshLayout fresh(*field.document());
    QTextBlock shown = field.document()->begin();
    for (QTextBlock block = fresh.copy->begin(); block.isValid();
         block = block.next(), shown = shown.next()) {
        // Both documents are walked in step. This catches a shown document with too few blocks,
        // and the check after the loop one with too many.
        QVERIFY(shown.isValid());
        QCOMPARE(field.document()->documentLayout()->blockBoundingRect(shown),
                 fresh.layout->blockBoundingRect(block));
        QCOMPARE(shown.lineCount(), block.lineCount());
    }
    QVERIFY(!shown.isValid());
    QCOMPARE(field.document()->documentLayout()->documentSize(), fresh.layout->documentSize());
}

// Counts the paint events of a widget from its making on.
struct PaintCount : QObject
{
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        // Returning false passes the event on, so the widget still paints while it is being
        // counted.
        return false;
    }
    int count = 0;
};

void typeText(EditField& field, const QString& text)
{
    // Each character is a key click of its own, so the layout has to take in a series of small
    // edits and not one large insertion.
    for (const QChar c : text) {
        if (c == u'\r')
            QTest::keyClick(&field, Qt::Key_Return);
        else
            QTest::keyClicks(&field, QString(c));
    }
}

} // namespace

class PaneLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void runningSumsMatchPlainSums()
    {
        RunningSums sums;
        std::vector<qreal> plain;
        // The fixed seed makes each run go through the same sequence, so a failure can be
        // repeated.
        QRandomGenerator random(7);
        for (int round = 0; round < 200; ++round) {
            // The bound itself is excluded, so the + 1 lets the place equal the size, which makes
            // the splice append.
            const int at = int(random.bounded(int(plain.size()) + 1));
            // Two rounds in three splice and the third sets a value; round 0 would set too, but
            // with nothing there yet it splices.
            if (round % 3 == 0 && !plain.empty()) {
                const int index = int(random.bounded(int(plain.size())));
                const qreal value = random.bounded(40);
                sums.set(index, value);
                plain[size_t(index)] = value;
            } else {
                // At most size - at entries can go, which keeps the removed range within the
                // vector.
                const int removed = int(random.bounded(int(plain.size()) - at + 1));
                std::vector<qreal> inserted(size_t(random.bounded(4)), 0);
                for (qreal& v : inserted)
                    v = 1 + random.bounded(30);
                sums.splice(at, removed, inserted);
                plain.erase(plain.begin() + at, plain.begin() + at + removed);
                plain.insert(plain.begin() + at, inserted.begin(), inserted.end());
            }
            QCOMPARE(sums.size(), int(plain.size()));
            qreal running = 0;
            for (int i = 0; i < int(plain.size()); ++i) {
                QCOMPARE(sums.prefix(i), running);
                // An entry of 0, which set can leave behind, covers no stretch of its own. With 5,
                // 0, 3 the sum 5 is the start of both the second and the third entry, so no single
                // index is expected for the empty one.
                if (plain[size_t(i)] > 0) {
                    QCOMPARE(sums.indexAt(running), i);
                    // Values are whole numbers, so half a unit before the end still lies in the
                    // same entry.
                    QCOMPARE(sums.indexAt(running + plain[size_t(i)] - 0.5), i);
                }
                running += plain[size_t(i)];
            }
            QCOMPARE(sums.total(), running);
            // A place past the total is answered with the last entry, not with an index out of
            // range.
            if (!plain.empty())
                QCOMPARE(sums.indexAt(running + 100), int(plain.size()) - 1);
        }
    }

    void editsLayOutAsAFreshLayoutWould_data()
    {
        QTest::addColumn<int>("position"); // -1: the end
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("backspaces");
        QTest::newRow("typing at the top") << 0 << QStringLiteral("aaaa aaaa aaaa aaaa") << 0;
        QTest::newRow("typing in the middle") << 900 << QStringLiteral("aaaaaaaaaa") << 0;
        QTest::newRow("typing at the end") << -1 << QStringLiteral("aa aa aa") << 0;
        QTest::newRow("Enter splits a paragraph") << 905 << QStringLiteral("\r\r") << 0;
        // The first Backspace, at the start of block 3, joins it to block 2; the other two remove
        // the last letters of "line break" there.
        QTest::newRow("Backspace joins paragraphs") << 0 << QString() << 3;
        // The last paragraph has 93 characters, so 40 Backspaces stay inside it and take lines
        // away without a join.
        QTest::newRow("Backspace at the end") << -1 << QString() << 40;
    }

    void editsLayOutAsAFreshLayoutWould()
    {
        QFETCH(int, position);
        QFETCH(QString, typed);
        QFETCH(int, backspaces);
        EditField field;
        field.resize(300, 200);
        field.show();
        field.setText(paragraphs(60));
        // Finishing the layout first means the edit has to correct geometry that already exists,
        // which is where stale heights or positions would show.
        layOutAll(field);
        int at = position < 0 ? field.Length() : position;
        if (backspaces > 0 && position == 0) // just after the first paragraphs
            at = field.document()->findBlockByNumber(3).position();
        field.setSelStart(at);
        typeText(field, typed);
        for (int i = 0; i < backspaces; ++i)
            QTest::keyClick(&field, Qt::Key_Backspace);
        compareWithFreshLayout(field);
        // How much one undo takes back doesn't matter: whatever text results, its layout must
        // match a fresh one.
        field.undo();
        compareWithFreshLayout(field);
    }

    void pastedAndReplacedTextLaysOutAsAFreshLayoutWould()
    {
        EditField field;
        field.resize(300, 200);
        field.show();
        field.setText(paragraphs(40));
        // The selection runs from 200 to 900, from block 3 into block 9, so one change both
        // removes and inserts blocks and joins text at its two ends.
        field.setSelStart(200);
        field.setSelLength(700);
        field.setSelText(paragraphs(12));
        compareWithFreshLayout(field);
        field.resize(220, 200); // a narrower page lays every paragraph out again
        compareWithFreshLayout(field);
    }

    void caretAndHitTestRoundTrip()
    {
        EditField field;
        field.resize(260, 300);
        field.show();
        StyledText styled;
        styled.appendRun(paragraphs(6), TextStyle());
        // Centred and right-aligned paragraphs shift their lines, so the caret and the hit test
        // must apply the same offset to agree.
        styled.setAlignment(1, Qt::AlignHCenter);
        styled.setAlignment(3, Qt::AlignRight);
        field.setStyledText(styled);
        QTextCursor cursor(field.document());
        const QString text = field.Text();
        // The end of the text is a caret position too, hence the <=.
        for (int position = 0; position <= field.Length(); ++position) {
            // A click past a line's last visible character lands after the
            // space that ends it, as text layouts place it.
            if (text.mid(position, 2) == u" \n")
                continue;
            cursor.setPosition(position);
            const QRect caret = field.cursorRect(cursor);
            // Rules out an empty rectangle, whose centre would say little about where the caret
            // stands.
            QVERIFY(caret.height() > 5);
            QCOMPARE(field.cursorForPosition(caret.center()).position(), position);
        }
        // Far outside the text, a fuzzy hit finds the nearest position.
        QCOMPARE(field.cursorForPosition(QPoint(-50, -50)).position(), 0);
        QCOMPARE(field.cursorForPosition(QPoint(5000, 5000)).position(), field.Length());
        const QAbstractTextDocumentLayout* layout = field.document()->documentLayout();
        // An exact hit, unlike a fuzzy one, needs text under the point: x = 1000 is far right of a
        // field 260 wide, so the answer is -1.
        QCOMPARE(layout->hitTest(QPointF(1000, 10), Qt::ExactHit), -1);
        QVERIFY(layout->hitTest(QPointF(10, 10), Qt::ExactHit) >= 0);
    }

    void preeditTextIsLaidOutInItsParagraph()
    {
        EditField field;
        field.resize(160, 200);
        field.show();
        field.setText(QStringLiteral("abc\rnext"));
        field.setSelStart(3);
        const QAbstractTextDocumentLayout* layout = field.document()->documentLayout();
        const QTextBlock first = field.document()->begin();
        const qreal oneLine = layout->blockBoundingRect(first).height();
        const QString preedit = QStringLiteral("composing several words here");
        QInputMethodEvent composing(preedit, {});
        // Text being composed is held by the paragraph's QTextLayout and not by the document, so
        // the paragraph has to be laid out again although the document's text is unchanged.
        QApplication::sendEvent(&field, &composing);
        QCOMPARE(first.layout()->preeditAreaText(), preedit);
        QVERIFY(layout->blockBoundingRect(first).height() > oneLine); // it wraps
        // The paragraph below must move down with the growth, or the wrapped lines would be drawn
        // over it.
        QCOMPARE(layout->blockBoundingRect(first.next()).top(),
                 layout->blockBoundingRect(first).bottom());
        // This event carries no composing text, so it ends the composition as it inserts "d", and
        // the paragraph shrinks back to one line.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("d"));
        QApplication::sendEvent(&field, &commit);
        QCOMPARE(field.Text(), QStringLiteral("abcd\rnext"));
        QCOMPARE(layout->blockBoundingRect(first).height(), oneLine);
        compareWithFreshLayout(field);
    }

    void paragraphsKeepTheirAlignment()
    {
        EditField field;
        field.resize(400, 300);
        field.show();
        StyledText styled;
        styled.appendRun(QStringLiteral("left\rcentred\rright"), TextStyle());
        styled.setAlignment(1, Qt::AlignHCenter);
        styled.setAlignment(2, Qt::AlignRight);
        field.setStyledText(styled);
        const qreal margin = field.document()->documentMargin();
        // Line rectangles are relative to the text area and leave out the margin, while cursorRect
        // includes it. That is why the margin returns in the last check.
        const qreal width = field.document()->pageSize().width() - 2 * margin;
        auto lineOf = [&field](int block) {
            return field.document()->findBlockByNumber(block).layout()->lineAt(0);
        };
        QCOMPARE(lineOf(0).naturalTextRect().left(), 0.0);
        const QRectF centred = lineOf(1).naturalTextRect();
        // A pixel of tolerance leaves room for rounding of the offset.
        QVERIFY(qAbs(centred.left() - (width - centred.width()) / 2) <= 1);
        QVERIFY(qAbs(lineOf(2).naturalTextRect().right() - width) <= 1);
        // And the caret stands where the text is drawn.
        QTextCursor end(field.document());
        end.movePosition(QTextCursor::End);
        QVERIFY(qAbs(field.cursorRect(end).left() - (margin + width)) <= 2);
    }

    void largeTextShowsAtOnceAndReachesItsExactSize()
    {
        EditField field;
        field.resize(300, 200);
        field.show();
        // The spy is connected before the text is set, so that size changes reported during
        // setText are recorded too.
        QSignalSpy sizes(field.document()->documentLayout(),
                         &QAbstractTextDocumentLayout::documentSizeChanged);
        field.setText(paragraphs(3000));
        PaneLayout* layout = layoutOf(field);
        // Control has not returned to the event loop since setText, so the rest of the 3000
        // paragraphs is still waiting, yet the first one already has lines to show.
        QVERIFY(!layout->isLaidOut());
        QVERIFY(field.document()->begin().layout()->lineCount() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(layout->isLaidOut(), 20000);
        // The layout may count as done before its last size signal is out, so the signal is waited
        // for separately.
        QVERIFY(QTest::qWaitFor([&] { return !sizes.isEmpty(); }));
        const FreshLayout fresh(*field.document());
        const QSizeF exact = fresh.layout->documentSize();
        QTRY_COMPARE(sizes.last().first().toSizeF(), exact);
        QCOMPARE(layout->documentSize(), exact);
        // The scroll range must follow the exact height in the end; one left from an earlier size
        // would stop short of the text or run past it.
        QCOMPARE(field.verticalScrollBar()->maximum(),
                 qRound(exact.height()) - field.viewport()->height());
    }

    void aDocumentOutOfViewWaitsToBeLaidOut()
    {
        // The documents are declared before the field and so destroyed after it, which keeps the
        // one it shows alive for the field's whole life.
        QTextDocument large;
        QTextDocument other;
        EditField field;
        field.resize(300, 200);
        field.show();
        field.setDocument(&large);
        field.setText(paragraphs(3000));
        field.setDocument(&other);
        // Gives the event loop time in which the layout could go on; with its document out of view
        // it must not finish.
        QTest::qWait(50);
        // layoutOf would look at the document now in the field, so the layout of the hidden one is
        // fetched directly.
        auto* layout = qobject_cast<PaneLayout*>(large.documentLayout());
        QVERIFY(!layout->isLaidOut());
        field.setDocument(&large);
        QTRY_VERIFY_WITH_TIMEOUT(layout->isLaidOut(), 20000);
    }

    void lineNumbersAreExactBeforeTheLayoutIsDone()
    {
        EditField field;
        field.resize(300, 200);
        field.show();
        field.setText(paragraphs(3000));
        // Makes sure there is unfinished layout left; otherwise the line numbers below would prove
        // nothing.
        QVERIFY(!layoutOf(field)->isLaidOut());
        const int middle = field.Length() / 2;
        const int line = field.LineNumAtCharPos(middle);
        QCOMPARE(field.CharPosAtLineNum(line) <= middle, true);
        // The start of the next line must map back to that line's number, so the two lookups have
        // to be exact inverses at line starts.
        QCOMPARE(field.LineNumAtCharPos(field.CharPosAtLineNum(line + 1)), line + 1);
        const int last = field.LineNumAtCharPos(field.Length());
        const QTextBlock lastBlock = field.document()->lastBlock();
        QCOMPARE(last, lastBlock.firstLineNumber() + lastBlock.lineCount() - 1);

        EditField other;
        other.resize(300, 200);
        other.show();
        other.setText(field.Text());
        // The second field is scrolled before anything has asked it for a line number, so it must
        // find the line itself. Being the same size it wraps alike, and the first field's answer
        // can serve as the expected one.
        other.setScrollPosition(line);
        QCOMPARE(other.ScrollPosition(), line);
        const int margin = int(other.document()->documentMargin());
        QCOMPARE(other.cursorForPosition(QPoint(margin + 1, margin + 1)).position(),
                 field.CharPosAtLineNum(line));
    }

    void textInViewStaysWhileTheRestIsLaidOut()
    {
        EditField field;
        field.resize(300, 200);
        field.show();
        // A window that isn't exposed gets no paint events, and a count of 0 would then mean
        // nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        field.setText(paragraphs(3000));
        QScrollBar* bar = field.verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        // Paints at once, so this paint is over before the counter below is attached.
        field.viewport()->repaint();
        const int shown = field.cursorForPosition(QPoint(10, 10)).position();
        // The view follows its text without painting it again.
        const PaintCount paints(field.viewport());
        QTRY_VERIFY_WITH_TIMEOUT(layoutOf(field)->isLaidOut(), 20000);
        // Delivers paint events that are still queued, so the count is final when it is compared.
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 0);
        QCOMPARE(field.cursorForPosition(QPoint(10, 10)).position(), shown);

        // Likewise after a width change, as far as the new width allows.
        const int block = field.document()->findBlock(shown).blockNumber();
        // A new width moves the line breaks, so the same character can't be expected at the top;
        // the paragraph may differ by one.
        field.resize(240, 200);
        QCoreApplication::processEvents();
        field.viewport()->repaint();
        QTRY_VERIFY_WITH_TIMEOUT(layoutOf(field)->isLaidOut(), 20000);
        QCoreApplication::processEvents();
        const int now = field.document()
                            ->findBlock(field.cursorForPosition(QPoint(10, 10)).position())
                            .blockNumber();
        QVERIFY(qAbs(now - block) <= 1);
    }

    void drawsTextSelectionAndColours()
    {
        EditField field;
        field.resize(300, 120);
        QPalette palette = field.palette();
        // Pure red and blue can be compared exactly. Blended pixels at the edges of letters don't
        // match, so the thresholds below stay low.
        palette.setColor(QPalette::Text, QColor(255, 0, 0));
        palette.setColor(QPalette::Highlight, QColor(0, 0, 255));
        field.setPalette(palette);
        field.show();
        field.setText(QStringLiteral("WWWW WWWW\rWWWW"));
        auto count = [&field](QRgb colour) {
            const QImage image = field.viewport()->grab().toImage();
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += image.pixel(x, y) == colour ? 1 : 0;
            return n;
        };
        QVERIFY(count(qRgb(255, 0, 0)) > 20);
        QCOMPARE(count(qRgb(0, 0, 255)), 0);
        // Positions 5 to 11 cover the second word, the paragraph break and two letters of the next
        // paragraph, so the highlight has to be drawn across two blocks.
        field.setSelStart(5);
        field.setSelLength(7);
        QVERIFY(count(qRgb(0, 0, 255)) > 100);
    }

    // Two million letters without a place to break between words that wrap:
    // the word is broken at the margin, the words around it between words.
    void aLongWordIsBrokenAtTheMarginAndTheWordsAroundItBetweenWords()
    {
        EditField field;
        field.resize(300, 200);
        field.show();
        const QString before = QStringLiteral("Some words before it ").repeated(20);
        const QString word(2'000'000, u'x');
        const QString after = QStringLiteral(" and after it some words").repeated(20);
        field.setText(before + word + after);
        layOutAll(field);
        const QTextLayout* lines = field.document()->begin().layout();
        const qreal width =
            field.document()->pageSize().width() - 2 * field.document()->documentMargin();
        const int wordEnd = int(before.size() + word.size());
        int end = 0;
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            // Each line must start where the one before it ended, so no character is skipped or
            // laid out twice.
            QCOMPARE(line.textStart(), end);
            QVERIFY(line.naturalTextWidth() <= width);
            end = line.textStart() + line.textLength();
            // Lines that end before the word or start past it must break after a space. Lines
            // holding part of the word may end anywhere, and the last line simply ends with the
            // text.
            if (end < before.size() || (line.textStart() > wordEnd && i + 1 < lines->lineCount()))
                QCOMPARE(field.Text().at(end - 1), u' ');
        }
        QCOMPARE(end, field.Length());
        // The word starts a line of its own, at position 420 (20 times 21 characters), and doesn't
        // fill up the line of words before it.
        QCOMPARE(field.document()
                     ->findBlock(0)
                     .layout()
                     ->lineForTextPosition(int(before.size()))
                     .textStart(),
                 int(before.size()));
    }

    // A paragraph longer than the pane lays out shows a note in one line; the
    // caret still moves through it and the text stays whole.
    void aParagraphTooLongToLayOutShowsANote()
    {
        EditField field;
        field.resize(300, 200);
        field.show();
        // "long " has five characters, so dividing by 5 and adding one passes the limit by one to
        // five characters: a limit of 1000 would give 201 * 5 = 1005.
        const QString text =
            QStringLiteral("Opening.\r") +
            QStringLiteral("long ").repeated(PaneLayout::kLongestParagraph / 5 + 1) +
            QStringLiteral("\rClosing.");
        field.setText(text);
        field.viewport()->repaint();
        const QTextBlock tooLong = field.document()->begin().next();
        const QAbstractTextDocumentLayout* layout = field.document()->documentLayout();
        const QRectF rect = layout->blockBoundingRect(tooLong);
        QCOMPARE(rect.height(), layout->blockBoundingRect(tooLong.previous()).height());
        // The text layout holds no lines, yet the block still counts as one, so the line numbers
        // of the blocks after it keep adding up.
        QCOMPARE(tooLong.layout()->lineCount(), 0);
        QCOMPARE(tooLong.lineCount(), 1);
        // Without lines there is nothing to tell characters apart, so a hit on the note gives the
        // start of the paragraph.
        QCOMPARE(layout->hitTest(rect.center(), Qt::FuzzyHit), tooLong.position());
        field.setSelStart(tooLong.position());
        QTest::keyClick(&field, Qt::Key_Right);
        // The caret moves by characters of the text, not of the note, so one step right goes one
        // position into the paragraph.
        QCOMPARE(field.SelStart(), tooLong.position() + 1);
        QTest::keyClick(&field, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(field.SelStart(), field.Length());
        QVERIFY(!field.viewport()->grab().isNull());
        QCOMPARE(field.Text(), text);
    }
};

QTEST_MAIN(PaneLayoutTest)
#include "PaneLayoutTest.moc"
