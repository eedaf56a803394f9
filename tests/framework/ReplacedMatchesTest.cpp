// A text rebuilt from what a Replace All left and what it took out is the
// text as it was, character for character.
#include "framework/ReplacedMatches.h"
#include "framework/TextSearch.h"

#include <QtTest>

// Finds the matches in a text, records them, replaces them in a copy and rebuilds from that copy.
// The source text is never edited, so it stays at hand as the expected result.
class ReplacedMatchesTest : public QObject
{
    Q_OBJECT

private slots:
    void rebuildsTheOldText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("with");
        QTest::addColumn<bool>("ignoreCase");
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("no match") << "one two"
                                  << "cat"
                                  << "dog" << false;
        QTest::newRow("at start and end") << "cat and cat"
                                          << "cat"
                                          << "dog" << false;
        // Matches at 0, 3 and 6 leave no text between them: the result is "xxx.".
        QTest::newRow("adjacent") << "catcatcat."
                                  << "cat"
                                  << "x" << false;
        QTest::newRow("the whole text") << "cat"
                                        << "cat"
                                        << "dog" << false;
        QTest::newRow("longer") << "a cat, a cat"
                                << "cat"
                                << "kitten" << false;
        QTest::newRow("shorter") << "a kitten, a kitten"
                                 << "kitten"
                                 << "cat" << false;
        QTest::newRow("empty") << "a cat, a cat"
                               << "cat"
                               << "" << false;
        // Nothing is left after the replacing, so the whole text has to come from what was taken
        // out.
        QTest::newRow("emptied") << "catcat"
                                 << "cat"
                                 << "" << false;
        // Five matches in four spellings; the search text alone could not restore them.
        QTest::newRow("cases differ") << "And and AND aNd\rand"
                                      << "and"
                                      << "und" << true;
        // The third match is spelled like the first, with another spelling in between.
        QTest::newRow("first case comes back") << "and AND and"
                                               << "and"
                                               << "&" << true;
        // The replacement contains the search text: three matches leave six line ends, so
        // searching the result again would not give the old places.
        QTest::newRow("line ends") << "one\rtwo\r\rthree"
                                   << "\r"
                                   << "\r\r" << false;
        // The search text is one character but two QChars, and all positions and sizes count
        // QChars: the matches start at 0, 3 and 5.
        QTest::newRow("surrogate pairs") << smile + "a" + smile + smile << smile << "b" << false;
        QTest::newRow("into surrogates") << "a-b-"
                                         << "-" << smile << true;
        // Ignoring case, the Kelvin sign equals k, yet it must come back as itself and not as a
        // letter K.
        QTest::newRow("Kelvin sign") << QString(QChar(0x212A)) + "k K"
                                     << "k"
                                     << "q" << true;
    }

    void rebuildsTheOldText()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, with);
        QFETCH(bool, ignoreCase);
        const TextSearch search(find, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
        const QList<qsizetype> starts = findEvery(text, search);
        // Only the length of the replacement is handed over, not its text, which is why inverse()
        // below has to be given it.
        const ReplacedMatches taken(text, starts, find.size(), with.size());
        QCOMPARE(taken.isEmpty(), starts.isEmpty());
        QString replaced = text;
        replaceAt(replaced, starts, find.size(), with);
        // For the row "longer", 12 characters and two matches that grow by 3 each make 18.
        QCOMPARE(taken.replacedSize(), replaced.size());
        QCOMPARE(taken.rebuild(replaced), text);
        // The other way round, a redo rebuilds the replaced text.
        const ReplacedMatches back = taken.inverse(with);
        QCOMPARE(back.isEmpty(), starts.isEmpty());
        QCOMPARE(back.rebuild(text), replaced);
        // Stretch by stretch, as Undo puts them back into the pane.
        for (qsizetype first = 0; first < starts.size(); ++first) {
            // Both ends of a stretch are match indexes and count as part of it. In "a cat, a cat"
            // the matches start at 2 and 9, so the stretch from 0 to 1 is "cat, a cat", with the
            // text between. Without a match the loop doesn't run, and starts[-1] is never read.
            const qsizetype last = starts.size() - 1;
            const qsizetype end = starts[last] + find.size();
            QCOMPARE(taken.rebuild(replaced, first, last),
                     text.sliced(starts[first], end - starts[first]));
            QCOMPARE(taken.rebuild(replaced, first, first),
                     text.sliced(starts[first], find.size()));
        }
    }

    // Many spellings of the match, each replacement with its own.
    void keepsEverySpelling()
    {
        QString text;
        // Each bit of i sets the case of one letter, so no two groups of six are alike: 5 gives
        // "XxXxxx".
        for (int i = 0; i < 64; ++i)
            for (int bit = 0; bit < 6; ++bit)
                text += QChar(i & (1 << bit) ? u'X' : u'x');
        const TextSearch search(QStringLiteral("xxxxxx"), Qt::CaseInsensitive);
        const QList<qsizetype> starts = findEvery(text, search);
        // Matches do not overlap: 384 letters give 64, one for each group.
        QCOMPARE(starts.size(), 64);
        const ReplacedMatches taken(text, starts, 6, 1);
        QString replaced = text;
        replaceAt(replaced, starts, 6, u"y");
        QCOMPARE(replaced, QString(64, u'y'));
        QCOMPARE(taken.rebuild(replaced), text);
    }
};

QTEST_GUILESS_MAIN(ReplacedMatchesTest)
#include "ReplacedMatchesTest.moc"
