// The search and replace helpers against Qt's own over texts built to catch
// the cases where folding is not ASCII's: the Kelvin sign, the long s,
// accented capitals and surrogate pairs.
#include "framework/TextSearch.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Small and capital forms stand beside characters that fold to the same letter, so random joins
// often match only when case is ignored. The emoji takes two UTF-16 units, and "<N>" overlaps the
// single "<" and ">".
const QStringList kPieces = {"a",
                             "A",
                             "k",
                             "K",
                             QString(QChar(0x212A)),
                             "s",
                             "S",
                             QString(QChar(0x017F)),
                             "é",
                             "É",
                             "<",
                             ">",
                             " ",
                             "\r",
                             "and",
                             "AND",
                             "<N>",
                             QString::fromUtf8("\xF0\x9F\x98\x80"),
                             "ß"};

// The count is in pieces, not characters, as some pieces are longer than one unit. A count of 0
// gives an empty text.
QString soup(QRandomGenerator& random, int pieces)
{
    QString text;
    for (int i = 0; i < pieces; ++i)
        text += kPieces[random.bounded(int(kPieces.size()))];
    return text;
}

} // namespace

class TextSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void findsWhatQtFinds()
    {
        // The fixed seed repeats the same texts on every run, so a failure can be reproduced.
        // Adding or removing a draw changes all the cases after it.
        QRandomGenerator random(7);
        for (int round = 0; round < 4000; ++round) {
            const QString text = soup(random, random.bounded(40));
            // One to three pieces, so the needle is never empty.
            const QString needle = soup(random, 1 + random.bounded(3));
            const auto cs = round % 3 == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
            const TextSearch search(needle, cs);
            // Steps of one to four units also land between the halves of a surrogate pair. The
            // bound includes the text's end, so an empty text is searched once too.
            for (qsizetype from = 0; from <= text.size(); from += 1 + random.bounded(4))
                QCOMPARE(search.indexIn(text, from), text.indexOf(needle, from, cs));
        }
    }

    void replacesAsQtReplaces()
    {
        QRandomGenerator random(11);
        for (int round = 0; round < 4000; ++round) {
            const QString text = soup(random, random.bounded(60));
            const QString find = soup(random, 1 + random.bounded(2));
            // Odd rounds delete the matches. Even rounds insert up to three pieces, so the result
            // may shrink, keep its length or grow.
            const QString with = round % 2 ? QString() : soup(random, random.bounded(4));
            const auto cs = round % 3 == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
            QString expected = text;
            expected.replace(find, with, cs);
            QString ours = text;
            // Until here the string shares its data with text. Detaching gives it a buffer of its
            // own, so this call meets an unshared string and the later one a shared one.
            ours.detach();
            replaceEvery(ours, find, with, cs);
            QCOMPARE(ours, expected);
            // A shared text is replaced in a copy, its other holder untouched.
            const QString shared = text;
            QString copy = shared;
            replaceEvery(copy, find, with, cs);
            QCOMPARE(copy, expected);
            QCOMPARE(shared, text);
        }
    }
};

QTEST_GUILESS_MAIN(TextSearchTest)
#include "TextSearchTest.moc"
