/*
 * Checks how the region where an edited text may differ from its undo snapshot is found. A span is
 * given as head and tail, the number of characters at the start and at the end that are the same
 * in both texts. It can be followed from a QTextDocument's change reports, which needs follow to
 * be called again for each new snapshot, or found by comparing two whole texts.
 */
#include "window/UndoSpan.h"
#include "framework/EditField.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Whether the two texts hold the same characters outside the span.
bool sameOutside(const QString& a, const QString& b, UndoSpan::Span span)
{
    // The first condition comes first for a reason: head and tail may not overlap in the shorter
    // text, and the views taken afterwards would run out of range if they did.
    return span.head + span.tail <= qMin(a.size(), b.size()) &&
           QStringView(a).first(span.head) == QStringView(b).first(span.head) &&
           QStringView(a).last(span.tail) == QStringView(b).last(span.tail);
}

} // namespace

// The span where the pane may differ from the undo snapshot, followed from
// the document's own change reports.
class UndoSpanTest : public QObject
{
    Q_OBJECT

private slots:
    // Random typing, deleting and pasting of several paragraphs anywhere, up
    // to the last character, with a new snapshot now and then: the text
    // outside the followed span is always the snapshot's.
    void theFollowedSpanHoldsEveryChange()
    {
        EditField field;
        QString snapshot =
            QStringLiteral("First paragraph.\rSecond one, longer.\r\rFourth\nwith a break.");
        field.setText(snapshot);
        UndoSpan span;
        span.follow(field.document(), snapshot);
        // The fixed seed gives the same edits on each run, so a failure can be repeated.
        QRandomGenerator random(11);
        for (int round = 1; round <= 300; ++round) {
            const int length = field.Length();
            const int at = int(random.bounded(length + 1));
            // Removes up to 6 characters but never past the end. The position may equal the
            // length, which is typing at the very end of the text.
            const int removed = int(random.bounded(qMin(6, length - at) + 1));
            // Takes 0 to 4 characters and repeats them 0, 1 or 2 times. Each third round therefore
            // inserts nothing and is a pure deletion, or no change at all.
            const QString inserted =
                QStringLiteral("ab\rc").left(int(random.bounded(5))).repeated(round % 3);
            field.replaceText(at, at + removed, inserted);
            const std::optional<UndoSpan::Span> followed = span.span(field.document(), snapshot);
            QVERIFY(followed);
            QVERIFY2(sameOutside(field.Text(), snapshot, *followed), qPrintable(field.Text()));
            // Without a new start, a span that had grown to cover the whole text would hold for
            // any edit. Six new snapshots keep the check meaningful.
            if (round % 50 == 0) {
                snapshot = field.Text();
                span.follow(field.document(), snapshot);
            }
        }
    }

    void aFollowedSpanNeedsTheSameDocumentAndSnapshot()
    {
        EditField field;
        const QString snapshot = QStringLiteral("One two three.");
        field.setText(snapshot);
        UndoSpan span;
        span.follow(field.document(), snapshot);
        field.replaceText(4, 7, QStringLiteral("2"));
        const std::optional<UndoSpan::Span> followed = span.span(field.document(), snapshot);
        QVERIFY(followed);
        // "One " before the edit has 4 characters and " three." after it has 7.
        QCOMPARE(followed->head, 4);
        QCOMPARE(followed->tail, 7);
        // An equal text set since is another snapshot.
        QVERIFY(!span.span(field.document(), QString(snapshot.data(), snapshot.size())));
        QTextDocument other;
        QVERIFY(!span.span(&other, snapshot));
    }

    void comparingFindsWhereTwoLongTextsDiffer_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("snapshot");
        QTest::addColumn<int>("head");
        QTest::addColumn<int>("tail");
        const QString text = QStringLiteral("0123456789").repeated(2000);
        // Equal texts are counted entirely as head, which leaves a tail of 0.
        QTest::newRow("same") << text << text << int(text.size()) << 0;
        QTest::newRow("one key more") << text.left(12345) + u'x' + text.mid(12345) << text << 12345
                                      << int(text.size()) - 12345;
        // The character at 9000 is missing, so 9000 match before it and 20000 - 9001 = 10999 after
        // it.
        QTest::newRow("one key less")
            << text.left(9000) + text.mid(9001) << text << 9000 << int(text.size()) - 9001;
        // All three characters of the shorter text are used up by the head. The tail could match
        // three as well, but that would count the same characters twice, so it stays 0.
        QTest::newRow("repeats at the edit")
            << QStringLiteral("aaaa") << QStringLiteral("aaa") << 3 << 0;
        QTest::newRow("all new") << QStringLiteral("abc") << QStringLiteral("xyz") << 0 << 0;
        QTest::newRow("empty") << QString() << text << 0 << 0;
    }

    void comparingFindsWhereTwoLongTextsDiffer()
    {
        QFETCH(QString, shown);
        QFETCH(QString, snapshot);
        QFETCH(int, head);
        QFETCH(int, tail);
        const UndoSpan::Span span = UndoSpan::compare(shown, snapshot);
        QCOMPARE(span.head, qsizetype(head));
        QCOMPARE(span.tail, qsizetype(tail));
    }
};

QTEST_MAIN(UndoSpanTest)
#include "UndoSpanTest.moc"
