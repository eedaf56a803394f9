#include "stats/TextCounter.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// A text of UTF-16 units as given, lone surrogates included.
QString units(std::initializer_list<char16_t> list)
{
    return QString::fromUtf16(list.begin(), qsizetype(list.size()));
}

// The counting rules step by step, as plain text replacements: the one-pass
// counter must agree with them on any text.
QString prepared(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    const auto trimmed = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    };
    while (first < last && trimmed(text[first]))
        ++first;
    while (last > first && trimmed(text[last - 1]))
        --last;
    QString p = text.mid(first, last - first);
    p.replace("\r\n", "\r");
    p.replace(u'\n', u'\r');
    return p;
}

int fields(const QString& text, const QString& separator)
{
    return text.isEmpty() ? 0 : int(text.count(separator)) + 1;
}

TextCounter::Counts byReplacing(const QString& text)
{
    const QString p = prepared(text);
    QString w = p;
    // Runs of blanks become one; not by a regular expression, which refuses
    // a text holding a lone surrogate.
    while (w.contains("  "))
        w.replace("  ", " ");
    for (int pass = 0; pass < 3; ++pass)
        w.replace("\r\r", "\r");
    w.replace(" - ", " ");
    const int sum = fields(w, " ") + fields(w, "\r");
    // A sentence is a piece between stops holding more than white space.
    int sentences = 0;
    for (const QString& piece : QString(p).replace('?', '.').replace('!', '.').split('.'))
        if (!prepared(piece).isEmpty())
            ++sentences;
    // One code point per character; a lone surrogate becomes one U+FFFD.
    return {int(p.toUcs4().size()), fields(p, "\r"), sum > 0 ? sum - 1 : 0, sentences};
}

} // namespace

class TextCounterTest : public QObject
{
    Q_OBJECT

private slots:
    void counts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("chars");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("sentences");
        QTest::addColumn<int>("quickWords");

        QTest::newRow("empty") << "" << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("white space only") << " \t\r\n  \r" << 0 << 0 << 0 << 0 << 1;
        QTest::newRow("ten blanks") << "          " << 0 << 0 << 0 << 0 << 1;
        QTest::newRow("one word") << "word" << 4 << 1 << 1 << 1 << 0;
        QTest::newRow("final stop ends a sentence")
            << "Writers keep their words here." << 30 << 1 << 5 << 1 << 5;
        QTest::newRow("two sentences") << "One. Two." << 9 << 1 << 2 << 2 << 1;
        QTest::newRow("question and exclamation") << "Why? Because!" << 13 << 1 << 2 << 2 << 2;
        QTest::newRow("stops in a row end one sentence")
            << "Really?! Yes.." << 14 << 1 << 2 << 2 << 2;
        QTest::newRow("stops alone") << ". . ." << 5 << 1 << 3 << 0 << 0;
        QTest::newRow("stop at the start") << ".\rHello" << 7 << 2 << 2 << 1 << 1;
        QTest::newRow("stop inside a number") << "3.14 is pi" << 10 << 1 << 3 << 2 << 1;
        QTest::newRow("ellipsis") << "Wait... what" << 12 << 1 << 2 << 2 << 2;
        QTest::newRow("spaced ellipsis") << "Wait. . . what" << 14 << 1 << 4 << 2 << 2;
        QTest::newRow("runs of blanks") << "a  b   c" << 8 << 1 << 3 << 1 << 1;
        QTest::newRow("spaced hyphen") << "a - b" << 5 << 1 << 2 << 1 << 0;
        QTest::newRow("double hyphen") << "a -- b" << 6 << 1 << 3 << 1 << 1;
        QTest::newRow("hyphenated compound") << "well-known fact" << 15 << 1 << 2 << 1 << 2;
        QTest::newRow("tab does not separate") << "a\tb" << 3 << 1 << 1 << 1 << 0;
        QTest::newRow("blank beside line end") << "a \rb" << 4 << 2 << 3 << 1 << 0;
        QTest::newRow("empty line") << "a\r\rb" << 4 << 3 << 2 << 1 << 0;
        QTest::newRow("CRLF pairs") << "a\r\n\r\nb" << 4 << 3 << 2 << 1 << 1;
        QTest::newRow("LF alone") << "a\nb" << 3 << 2 << 2 << 1 << 0;
        QTest::newRow("eight line ends") << "a\r\r\r\r\r\r\r\rb" << 10 << 9 << 2 << 1 << 1;
        QTest::newRow("nine line ends") << "a\r\r\r\r\r\r\r\r\rb" << 11 << 10 << 3 << 1 << 1;
        QTest::newRow("five letters") << "abcde" << 5 << 1 << 1 << 1 << 0;
        QTest::newRow("padded six letters") << "  abcdef  " << 6 << 1 << 1 << 1 << 1;
        QTest::newRow("spaced hyphens do not overlap") << "a - - b" << 7 << 1 << 3 << 1 << 1;
        QTest::newRow("characters not bytes") << QString::fromUtf8("né √") << 4 << 1 << 2 << 1 << 0;
        // Outside the basic plane: a pair is one character, a lone half one.
        QTest::newRow("surrogate pair") << QString::fromUtf8("a😀b") << 3 << 1 << 1 << 1 << 0;
        QTest::newRow("pairs at both ends")
            << QString::fromUtf8(" 😀 𝄞\r\n") << 3 << 1 << 2 << 1 << 1;
        QTest::newRow("pair after CRLF") << QString::fromUtf8("a\r\n😀") << 3 << 2 << 2 << 1 << 0;
        QTest::newRow("lone high surrogate")
            << units({u'a', 0xD83D, u'b'}) << 3 << 1 << 1 << 1 << 0;
        QTest::newRow("lone low surrogate") << units({u'a', 0xDE00, u'b'}) << 3 << 1 << 1 << 1 << 0;
        QTest::newRow("halves reversed") << units({0xDE00, 0xD83D}) << 2 << 1 << 1 << 1 << 0;
        // Long enough for several threads, with the even share cut landing
        // between the two halves of a pair.
        QTest::newRow("pairs across a thread cut")
            << u'a' + QString::fromUtf8("😀").repeated(300000) << 300001 << 1 << 1 << 1 << 100000;
    }

    void counts()
    {
        QFETCH(QString, text);
        QFETCH(int, chars);
        QFETCH(int, lines);
        QFETCH(int, words);
        QFETCH(int, sentences);
        QFETCH(int, quickWords);
        QCOMPARE(TextCounter::countEm("C", text), chars);
        QCOMPARE(TextCounter::countAll(text).chars, chars);
        QCOMPARE(TextCounter::countEm("L", text), lines);
        QCOMPARE(TextCounter::countEm("W", text), words);
        QCOMPARE(TextCounter::countEm("S", text), sentences);
        QCOMPARE(TextCounter::countEm("QW", text), quickWords);
    }

    // Short texts of the characters the rules look at, and longer ones where
    // words, accented letters and dashes make long runs between them.
    void onePassAgreesWithTheRulesStepByStep()
    {
        const struct
        {
            QString alphabet;
            int rounds, longest;
        } kinds[] = {{QStringLiteral("ab .?!-\r\n\t"), 20000, 24},
                     {QStringLiteral("abcdefgé—’-- .?!\r\n\t"), 2000, 400},
                     {QString::fromUtf16(u"a \r\n.\xD83D\xDE00"), 20000, 24},
                     {QStringLiteral("\t\t.!a "), 20000, 24}};
        QRandomGenerator random(7);
        for (const auto& kind : kinds) {
            for (int round = 0; round < kind.rounds; ++round) {
                QString text;
                const int length = int(random.bounded(kind.longest));
                for (int i = 0; i < length; ++i)
                    text += kind.alphabet[int(random.bounded(int(kind.alphabet.size())))];
                const TextCounter::Counts expected = byReplacing(text);
                const TextCounter::Counts counted = TextCounter::countAll(text);
                const QString shown = QString(text).replace("\r", "<CR>").replace("\n", "<LF>");
                QVERIFY2(counted.chars == expected.chars, qPrintable(shown));
                QVERIFY2(TextCounter::countEm("C", text) == expected.chars, qPrintable(shown));
                QVERIFY2(counted.lines == expected.lines, qPrintable(shown));
                QVERIFY2(counted.words == expected.words, qPrintable(shown));
                QVERIFY2(counted.sentences == expected.sentences, qPrintable(shown));
            }
        }
    }

    // Long texts are counted in stretches on several threads: the cuts
    // between them land in every kind of neighbourhood, and the counts must
    // be those of the rules over the whole text.
    void longTextsCountAsTheRulesDo()
    {
        const QString alphabets[] = {QStringLiteral("ab .?!-\r\n\t"), QStringLiteral("a- \r\r\r\n"),
                                     QStringLiteral("é—’- .. . \r\n\r\n"),
                                     QString::fromUtf16(u"a\xD83D\xDE00\xD83D\xDE00 \r\n"),
                                     QStringLiteral("\t\t\t\t.\t\t\t\t\t\t\t\ta")};
        QRandomGenerator random(11);
        for (int round = 0; round < 10; ++round) {
            const QString& alphabet = alphabets[round % 5];
            QString text;
            const int length = 600000 + int(random.bounded(600000));
            text.reserve(length);
            for (int i = 0; i < length; ++i)
                text += alphabet[int(random.bounded(int(alphabet.size())))];
            const TextCounter::Counts expected = byReplacing(text);
            const TextCounter::Counts counted = TextCounter::countAll(text);
            QCOMPARE(counted.chars, expected.chars);
            QCOMPARE(TextCounter::countEm("C", text), expected.chars);
            QCOMPARE(counted.lines, expected.lines);
            QCOMPARE(counted.words, expected.words);
            QCOMPARE(counted.sentences, expected.sentences);
        }
    }

    // The untrimmed length of long texts is counted on several threads: a
    // pair cut between two of them is still one character.
    void characterLengthOfLongTexts()
    {
        const QString pair = QString::fromUtf8("😀");
        const QString texts[] = {u'a' + pair.repeated(300000), pair.repeated(300000),
                                 units({0xDE00}) + pair.repeated(300000) + units({0xD83D}),
                                 QString(700000, u'x') + u' '};
        for (const QString& text : texts) {
            int expected = 0;
            for (qsizetype i = 0; i < text.size(); ++i, ++expected)
                if (text[i].isHighSurrogate() && i + 1 < text.size() &&
                    text[i + 1].isLowSurrogate())
                    ++i;
            QCOMPARE(TextCounter::characterLength(text), expected);
            QCOMPARE(TextCounter::countCharacters(text).length, expected);
        }
        // Both counts at once, in blocks: a pair and a CRLF just past the
        // first block.
        const QString text = QString(1 << 20, u'x') + pair + QStringLiteral("\r\n") + pair + u' ';
        const TextCounter::Characters both = TextCounter::countCharacters(text);
        QCOMPARE(both.length, (1 << 20) + 5);
        QCOMPARE(both.counted, (1 << 20) + 3);
    }

    void kindIgnoresCaseAndUnknownKindsGiveZero()
    {
        QCOMPARE(TextCounter::countEm("c", "word"), 4);
        QCOMPARE(TextCounter::countEm("qw", "abcdef"), 1);
        QCOMPARE(TextCounter::countEm("", "some words here"), 0);
        QCOMPARE(TextCounter::countEm("X", "some words here"), 0);
        QCOMPARE(TextCounter::countEm("WORDS", "some words here"), 0);
    }
};

QTEST_APPLESS_MAIN(TextCounterTest)
#include "TextCounterTest.moc"
