/*
 * Generates repeatable prose from a word list and a seeded random generator. generate() makes one
 * pass over the words, with two countdowns deciding where sentences and paragraphs end, while
 * helpers pick words, misspell some and choose end marks. They all draw from the same generator,
 * so adding, removing or reordering a draw changes the text that follows for a given seed. The
 * text also depends on which word list was found.
 */
#include "BenchText.h"

#include <QFile>
#include <QRandomGenerator>

namespace BenchText {

namespace {

const QStringList kCommonWords{"the",   "of",   "and",   "a",     "to",    "in",   "was",  "he",
                               "she",   "it",   "that",  "his",   "her",   "with", "for",  "as",
                               "had",   "on",   "at",    "by",    "not",   "but",  "from", "they",
                               "which", "were", "would", "there", "their", "been", "one",  "said"};

QStringList readList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList words;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString word = QString::fromUtf8(line).trimmed();
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}

// A typing slip: two letters swapped, one dropped or one doubled.
QString misspell(QString word, QRandomGenerator& random)
{
    // Too short for a slip inside the word, so the last letter is doubled: "of" becomes "off".
    if (word.size() < 3)
        return word + word.back();
    // Keeps the first letter and leaves a neighbour to swap with: for five letters, at runs from 1
    // to 3.
    const int at = 1 + int(random.bounded(int(word.size()) - 2));
    switch (random.bounded(3)) {
    case 0:
        std::swap(word[at], word[at + 1]);
        return word;
    case 1:
        return word.remove(at, 1);
    default:
        return word.insert(at, word[at]);
    }
}

QString pickWord(const QStringList& list, QRandomGenerator& random)
{
    // Half the draws come from the short common list. The other half needs a list that is not
    // empty, which generate() checks first.
    if (random.bounded(2) == 0)
        return kCommonWords[int(random.bounded(int(kCommonWords.size())))];
    return list[int(random.bounded(int(list.size())))];
}

QString sentenceEnd(QRandomGenerator& random)
{
    // Of 20 rolls, 15 give a full stop, 2 a question mark, and 1 each an exclamation mark, an
    // ellipsis and a full stop with closing quote.
    const int roll = int(random.bounded(20));
    if (roll < 15)
        return QStringLiteral(".");
    if (roll < 17)
        return QStringLiteral("?");
    if (roll < 18)
        return QStringLiteral("!");
    return roll < 19 ? QStringLiteral("\u2026") : QStringLiteral(".\u201D");
}

} // namespace

QStringList wordList()
{
    // Read from disk on the first call only; later calls share the result.
    static const QStringList list = [] {
        QStringList words = readList(QStringLiteral("/usr/share/dict/american-english"));
        return words.isEmpty() ? readList(QStringLiteral(QL_SHIPPED_WORD_LIST)) : words;
    }();
    return list;
}

QString generate(int words, quint32 seed)
{
    const QStringList list = wordList();
    QRandomGenerator random(seed);
    QString text;
    text.reserve(qsizetype(words) * 8);
    // Zero means the next word opens a sentence, so the first word gets its capital.
    int sentenceLeft = 0;
    int paragraphLeft = 1 + int(random.bounded(7));
    for (int i = 0; i < words; ++i) {
        const bool first = sentenceLeft == 0;
        if (first)
            sentenceLeft = 4 + int(random.bounded(22));
        // With no list at all, the common words are taken in turn.
        QString word =
            list.isEmpty() ? kCommonWords[i % kCommonWords.size()] : pickWord(list, random);
        if (random.bounded(20) == 0)
            word = misspell(word, random);
        if (first)
            word[0] = word[0].toUpper();
        text += word;
        if (--sentenceLeft > 0) {
            // Rolls 0 to 7 give a comma, 8 a dash and the other 91 a plain space.
            const int roll = int(random.bounded(100));
            text += roll < 8   ? QStringLiteral(", ")
                    : roll < 9 ? QStringLiteral(" \u2014 ")
                               : QStringLiteral(" ");
            continue;
        }
        text += sentenceEnd(random);
        if (--paragraphLeft == 0) {
            text += u'\n';
            paragraphLeft = 1 + int(random.bounded(7));
        } else {
            text += u' ';
        }
    }
    // The words can run out in mid-sentence; the last paragraph still gets its newline, and zero
    // words give a lone newline.
    if (!text.endsWith(u'\n'))
        text += u'\n';
    return text;
}

} // namespace BenchText
