#include "framework/LargeText.h"
#include "framework/ParallelWork.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QtTest>

#include <atomic>
#include <new>

namespace {

// What one pass of the decoder the program used before makes of the bytes.
std::optional<QString> inOnePass(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? std::nullopt : std::optional(text);
}

// About two megabytes of words, long enough to be decoded in pieces, with
// the given bytes between them now and then, cuts between the pieces among
// them.
QByteArray longText(const QList<QByteArray>& inserts, QRandomGenerator& random)
{
    QByteArray text;
    text.reserve(2 << 20);
    while (text.size() < 2 << 20) {
        text.append(QByteArray(1 + random.bounded(12), 'a')).append(' ');
        if (random.bounded(3) == 0)
            text.append(inserts[int(random.bounded(int(inserts.size())))]);
    }
    return text;
}

} // namespace

class LargeTextTest : public QObject
{
    Q_OBJECT

private slots:
    // Long texts of every length of character, and short ones, decode as
    // one pass of the decoder does.
    void decodesAsOnePassDoes()
    {
        const QList<QByteArray> characters{"\xC3\xA9", "\xE2\x80\x94", "\xF0\x9F\x98\x80",
                                           "\r\n",     "\xEF\xBB\xBF", "\xEF\xBF\xBF"};
        QRandomGenerator random(28);
        for (int round = 0; round < 4; ++round) {
            QByteArray text = longText(characters, random);
            if (round % 2 == 1)
                text.prepend("\xEF\xBB\xBF"); // dropped at the start only
            const std::optional<QString> decoded = LargeText::fromUtf8(text);
            QVERIFY(decoded);
            QCOMPARE(*decoded, *inOnePass(text));
        }
        for (const QByteArray& text :
             {QByteArray(), QByteArray("caf\xC3\xA9"), QByteArray("\xEF\xBB\xBFword")})
            QCOMPARE(LargeText::fromUtf8(text), inOnePass(text));
    }

    // Bytes that are no UTF-8 give nothing, wherever they fall in a long
    // text, as they do in a short one.
    void refusesWhatIsNoUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Windows code page") << QByteArray("caf\xE9 ");
        QTest::newRow("lone continuation") << QByteArray("\x80");
        QTest::newRow("overlong") << QByteArray("\xC0\xAF");
        QTest::newRow("overlong three bytes") << QByteArray("\xE0\x9F\xBF");
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
        QTest::newRow("no such lead") << QByteArray("\xF5\x80\x80\x80");
        QTest::newRow("sequence cut short") << QByteArray("\xE2\x80 ");
    }

    void refusesWhatIsNoUtf8()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!inOnePass(bytes));
        QVERIFY(!LargeText::fromUtf8(bytes));
        QRandomGenerator random(5);
        QVERIFY(!LargeText::fromUtf8(longText({"\xC3\xA9", bytes}, random)));
        // At the very end, where a cut-off sequence is left for the last piece.
        QVERIFY(!LargeText::fromUtf8(longText({"\xC3\xA9"}, random) + bytes.trimmed()));
    }

    // Every piece is done once; a piece that fails ends the job with its
    // exception on the calling thread.
    void parallelWorkDoesEachPieceOnce()
    {
        std::vector<std::atomic<int>> done(100);
        ParallelWork::run(100, [&](qsizetype n) { ++done[size_t(n)]; });
        QVERIFY(std::all_of(done.cbegin(), done.cend(), [](const auto& d) { return d == 1; }));
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc, ParallelWork::run(100, [](qsizetype n) {
                                     if (n == 50)
                                         throw std::bad_alloc();
                                 }));
    }
};

QTEST_MAIN(LargeTextTest)
#include "LargeTextTest.moc"
