/*
 * Checks the gap buffer, the ranges and the text segments on which lines are built. Offsets and
 * lengths count whole Unicode characters, not UTF-16 units. Fixed cases pin down growth, shrinking
 * and bounds, then a long run of random edits compares the buffer with a plain string. The last
 * tests cover range membership and splitting a segment.
 */
#include "codeeditor/text/GapBuffer.h"
#include "codeeditor/text/OutOfBoundsException.h"
#include "codeeditor/text/TextSegment.h"

#include <QRandomGenerator>
#include <QtTest>

#include <string>

namespace {
QString fromU32(const std::u32string& s)
{
    // The size is passed explicitly because the text may hold character 0, at which a
    // zero-terminated read would stop.
    return QString::fromUcs4(s.data(), qsizetype(s.size()));
}

// A range whose length announcements are counted.
class CountingRange : public DataRange
{
public:
    using DataRange::DataRange;
    int announced = 0;

protected:
    void LengthChanged() override { ++announced; }
};
} // namespace

class TextCoreTest : public QObject
{
    Q_OBJECT

private slots:
    void newBufferAndFirstInsert()
    {
        GapBuffer b;
        QCOMPARE(b.Length(), 0);
        QCOMPARE(b.physicalSize(), 0);
        QCOMPARE(b.getText(0, 5), QString());
        b.insert(0, QStringLiteral("abc"));
        // The first insert allocates 256 places, so three characters leave a gap of 253.
        QCOMPARE(b.physicalSize(), 256);
        QCOMPARE(b.Length(), 3);
        QCOMPARE(b.GapLength(), 253);
        QVERIFY(b.Stats().startsWith(
            QStringLiteral("buffer physical: 256, logical: 3, gap: 253, lastOp µs: 0")));
    }

    void boundsErrorNamesLengthAndIndex()
    {
        GapBuffer b;
        b.setText(QStringLiteral("0123456789"));
        // An offset equal to the length is valid and appends; -1 and 12 on ten characters throw.
        b.insert(10, QStringLiteral("!"));
        QCOMPARE(b.getText(0, 11), QStringLiteral("0123456789!"));
        QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, b.insert(-1, QStringLiteral("x")));
        try {
            b.setText(QStringLiteral("0123456789"));
            b.replace(12, 0, QStringLiteral("x"));
            QFAIL("no bounds error");
        } catch (const OutOfBoundsException& e) {
            QCOMPARE(e.Message.section(QLatin1Char('\n'), 1),
                     QStringLiteral("Logic length = 10, index = 12"));
        }
        // The failed replace must leave the contents as they were.
        QCOMPARE(b.getText(0, 10), QStringLiteral("0123456789"));
    }

    void removeAndReplaceEdges()
    {
        GapBuffer b;
        QVERIFY(!b.remove(0, 1));
        b.setText(QStringLiteral("abcdef"));
        // Removing at the very end succeeds but takes nothing away, whereas the same call on an
        // empty buffer returns false.
        QVERIFY(b.remove(6, 3));
        QCOMPARE(b.Length(), 6);
        // The length is cut at the end of the text, so 100 removes just "cdef".
        b.replace(2, 100, QStringLiteral("X"));
        QCOMPARE(b.getText(0, b.Length()), QStringLiteral("abX"));
    }

    void setTextLeavesEmptyGapInTheMiddle()
    {
        GapBuffer b;
        b.setText(QStringLiteral("hello"));
        QCOMPARE(b.physicalSize(), 5);
        QCOMPARE(b.GapLength(), 0);
        // The empty gap sits at half the length, rounded down: 5 / 2 = 2.
        QCOMPARE(b.gapStartValue(), 2);
        QCOMPARE(b.gapEnd(), 2);
    }

    void largeRemovalGivesBackTheGap()
    {
        GapBuffer b;
        b.setText(QString(2000, QLatin1Char('a')));
        b.remove(0, 1000);
        QVERIFY(b.GapLength() > 256);
        // The removal alone keeps the large gap; the next insert shrinks it. With 1001 characters
        // and a gap of 31, the storage is down to 1032 places.
        b.insert(0, QStringLiteral("b"));
        QCOMPARE(b.GapLength(), 31);
        QCOMPARE(b.Length(), 1001);
    }

    void readsNeverPassTheEnd()
    {
        GapBuffer b;
        b.setText(QStringLiteral("abcdef"));
        b.insert(3, QStringLiteral("-"));
        QCOMPARE(b.getText(5, 50), QStringLiteral("ef"));
        QCOMPARE(b.getText(7, 3), QString());
        QCOMPARE(b.getCharAt(7), QString());
        // This read crosses the insertion point, so it must join text from before and after it.
        QCOMPARE(b.getText(2, 3), QStringLiteral("c-d"));
    }

    void nonBmpAndNulCountAsOneCharacter()
    {
        GapBuffer b;
        // The string has five UTF-16 units but four characters, since the emoji is a surrogate
        // pair. Removing one character must take both halves.
        const QString text = QStringLiteral("a") + QString::fromUcs4(U"\U0001F600", 1) + QChar(0) +
                             QStringLiteral("z");
        b.setText(text);
        QCOMPARE(b.Length(), 4);
        QCOMPARE(b.getCharAt(1), QString::fromUcs4(U"\U0001F600", 1));
        QCOMPARE(b.getText(2, 1), QString(QChar(0)));
        b.remove(1, 1);
        QCOMPARE(b.getText(0, 3), QStringLiteral("a") + QChar(0) + QStringLiteral("z"));
    }

    // The buffer against a plain string over random edits, with the gap wandering.
    void modelOfRandomEdits()
    {
        // The fixed seed repeats the same edits on each run, so a failing step can be reproduced.
        QRandomGenerator rng(8);
        const char32_t alphabet[] = {U'a', U'b',          U'\r',     U'\n', U'\t',
                                     U' ', U'\U0001F600', U'\u00e9', 0};
        GapBuffer b;
        std::u32string model;
        for (int step = 0; step < 3000; ++step) {
            // The upper bound of bounded() is exclusive; adding 1 lets edits also fall at the very
            // end.
            const int offset = model.empty() ? 0 : rng.bounded(int(model.size()) + 1);
            std::u32string piece;
            for (int n = rng.bounded(4); n > 0; --n)
                piece += alphabet[rng.bounded(int(std::size(alphabet)))];
            // Now and then a piece of up to 599 characters can outgrow the gap and force the
            // buffer to enlarge.
            if (step % 500 == 0 && step > 0) {
                piece.assign(rng.bounded(600), U'x');
            }
            // A third of the lengths range up to 299 and often run past the end, where buffer and
            // model must both cut them off.
            const int length = rng.bounded(3) == 0 ? rng.bounded(300) : rng.bounded(3);
            if (rng.bounded(3) == 0) {
                b.remove(offset, length);
                model.erase(offset, length);
            } else {
                b.replace(offset, length, fromU32(piece));
                model.replace(offset, std::min<size_t>(length, model.size() - offset), piece);
            }
            QCOMPARE(b.Length(), int(model.size()));
            if (step % 50 == 0) {
                QCOMPARE(b.getText(0, b.Length()), fromU32(model));
                const int from = model.empty() ? 0 : rng.bounded(int(model.size()));
                QCOMPARE(b.getText(from, 20), fromU32(model.substr(from, 20)));
            }
        }
    }

    void rangeMembershipAndAnnouncements()
    {
        CountingRange r(10, 5);
        QVERIFY(r.inRange(10) && r.inRange(14));
        QVERIFY(!r.inRange(9) && !r.inRange(15));
        QCOMPARE(r.EndOffset(), 15);
        // The length is already 5, yet setting it again still counts as an announcement.
        r.setLength(5);
        QCOMPARE(r.announced, 1); // the constructor's call is not virtual yet
        QVERIFY(!DataRange(4, 0).inRange(4));
    }

    void segmentSplitAndBlackBackground()
    {
        TextSegment s(10, 8, TextSegment::TypeText, 0x112233, 0x445566, true, false, true);
        s.width = 50;
        // Offsets 10 to 17 are cut into 10 to 12 and 13 to 17. The measured width of 50 fits
        // neither part, so both go back to -1, meaning not measured.
        const TextSegment tail = s.SplitAtLength(3);
        QCOMPARE(s.offset, 10);
        QCOMPARE(s.length(), 3);
        QCOMPARE(tail.offset, 13);
        QCOMPARE(tail.length(), 5);
        QCOMPARE(s.width, -1.0);
        QCOMPARE(tail.width, -1.0);
        QCOMPARE(tail.textColor, 0x112233u);
        QVERIFY(tail.hasBackgroundColor && tail.bold && tail.underline && !tail.italic);
        // A background value of 0 means no background, so black cannot be used as one.
        QVERIFY(!TextSegment(0, 1, 0, 0, 0, false, false, false).hasBackgroundColor);
    }
};

QTEST_GUILESS_MAIN(TextCoreTest)
#include "TextCoreTest.moc"
