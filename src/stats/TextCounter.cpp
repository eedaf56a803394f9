#include "stats/TextCounter.h"

#include "framework/ParallelWork.h"

#include <QList>

#include <limits>
#include <numeric>

namespace TextCounter {
namespace {

constexpr QChar kCR = u'\r';
constexpr QChar kLF = u'\n';
constexpr QChar kBlank = u' ';
constexpr QChar kHyphen = u'-';

bool isTrimmed(QChar c)
{
    return c == kBlank || c == u'\t' || c == kCR || c == kLF;
}

// "?" and "!" end sentences as "." does.
bool isStop(QChar c)
{
    return c == u'.' || c == u'?' || c == u'!';
}

int clampToInt(qsizetype n)
{
    return n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(n);
}

// The words rule works on the text with runs of blanks made one blank and
// runs of line ends shortened by three halving passes (a run of k becomes
// ceil(k / 8)); every " - " in that text, found left to right without
// overlap, counts one blank less. This follows the stream of that text.
class WordStream
{
public:
    void put(QChar c)
    {
        bool consumed = false;
        if (c == kBlank) {
            ++m_blanks;
            if (m_last == kHyphen && m_beforeLast == kBlank && !m_beforeLastConsumed) {
                ++m_spacedHyphens;
                consumed = true; // this blank ended a match; it starts none
            }
        } else if (c == kCR) {
            ++m_lineEnds;
        }
        m_beforeLast = m_last;
        m_beforeLastConsumed = m_lastConsumed;
        m_last = c;
        m_lastConsumed = consumed;
    }

    void putLineEnds(qsizetype run)
    {
        const qsizetype kept = (run + 7) / 8;
        // Two are enough for the look-behind; the rest only count.
        put(kCR);
        if (kept > 1)
            put(kCR);
        m_lineEnds += kept > 2 ? kept - 2 : 0;
    }

    // Puts a run of characters that are neither blanks nor line ends, of
    // which the last two are given: only the look-behind changes.
    void putPlain(QChar beforeLast, QChar last)
    {
        m_beforeLast = beforeLast;
        m_beforeLastConsumed = false;
        m_last = last;
        m_lastConsumed = false;
    }

    // The word count less one.
    qsizetype gaps() const { return m_blanks + m_lineEnds - m_spacedHyphens; }

private:
    qsizetype m_blanks = 0;
    qsizetype m_lineEnds = 0;
    qsizetype m_spacedHyphens = 0;
    QChar m_last;
    QChar m_beforeLast;
    bool m_lastConsumed = false;
    bool m_beforeLastConsumed = false;
};

// Characters that touch no count but the characters': neither blanks, line
// ends nor sentence stops. Nearly all of a text is runs of them.
bool isPlain(QChar c)
{
    const char16_t u = c.unicode();
    return u > u'?' ||
           (u != u' ' && u != u'\r' && u != u'\n' && u != u'.' && u != u'!' && u != u'?');
}

// The end of the run of plain characters from i, before last.
qsizetype plainRunEnd(const QChar* s, qsizetype i, qsizetype last)
{
    while (i < last && isPlain(s[i]))
        ++i;
    return i;
}

// Whether [from, to), a run of plain characters, holds more than tabs: it
// returns at the first letter.
bool hasText(const QChar* s, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i)
        if (s[i] != u'\t')
            return true;
    return false;
}

// The text between its trimmed ends: [first, last).
void trim(const QChar* s, qsizetype& first, qsizetype& last)
{
    while (first < last && isTrimmed(s[first]))
        ++first;
    while (last > first && isTrimmed(s[last - 1]))
        --last;
}

// Without a branch, as the counting loops want it.
int isPair(char16_t first, char16_t second)
{
    return int(QChar::isHighSurrogate(first)) & int(QChar::isLowSurrogate(second));
}

// Whether [from, to) holds a surrogate: few texts do. The flag is a unit
// wide and the loop has no branch, so that it runs on vector units.
bool hasSurrogate(const QChar* s, qsizetype from, qsizetype to)
{
    char16_t found = 0;
#pragma GCC unroll 4
    for (qsizetype i = from; i < to; ++i)
        found |= (s[i].unicode() & 0xF800u) == 0xD800u ? 0xFFFF : 0;
    return found != 0;
}

// The surrogate pairs that start in [from, to - 1): each is one character
// written as two units. Pairs cannot overlap.
qsizetype surrogatePairs(const QChar* s, qsizetype from, qsizetype to)
{
    if (!hasSurrogate(s, from, to))
        return 0;
    qsizetype pairs = 0;
    for (qsizetype i = from + 1; i < to; ++i)
        pairs += isPair(s[i - 1].unicode(), s[i].unicode());
    return pairs;
}

} // namespace

// countAll's characters without its other counts: what the status line asks
// for in every pause of the writer. A CRLF is one line end and a surrogate
// pair one character; neither can overlap the other or itself.
int countChars(QStringView text)
{
    return countCharacters(text).counted;
}

// The trimmed ends hold no surrogates, so the pairs inside them are all the
// text's pairs. The loop counts in blocks into narrow counters, which the
// vector units take more of at a time.
Characters countCharacters(QStringView text)
{
    constexpr qsizetype kBlock = qsizetype(1) << 20;
    const QChar* s = text.data();
    qsizetype first = 0;
    qsizetype last = text.size();
    trim(s, first, last);
    qsizetype lineEnds = 0;
    qsizetype pairs = 0;
    for (qsizetype from = first + 1; from < last; from += kBlock) {
        const qsizetype to = qMin(last, from + kBlock);
        int blockLineEnds = 0;
        int blockPairs = 0;
        for (qsizetype i = from; i < to; ++i) {
            const char16_t before = s[i - 1].unicode();
            const char16_t c = s[i].unicode();
            blockLineEnds += int(before == kCR.unicode()) & int(c == kLF.unicode());
            blockPairs += isPair(before, c);
        }
        lineEnds += blockLineEnds;
        pairs += blockPairs;
    }
    return {clampToInt(last - first - lineEnds - pairs), clampToInt(text.size() - pairs)};
}

namespace {

// A sentence is a piece of the text between stops that holds more than white
// space: a final full stop, "?!" or a lone "." make no sentence of their own.
// This follows the pieces of one stretch, to be joined with its neighbours'.
class Pieces
{
public:
    void text() { m_open = true; }

    void stop()
    {
        if (!m_stopped)
            m_lead = m_open;
        else if (m_open)
            ++m_whole;
        m_stopped = true;
        m_open = false;
    }

    // The sentences of stretches joined in order, from the one before.
    void follow(const Pieces& next)
    {
        if (!next.m_stopped) {
            m_open = m_open || next.m_open;
            return;
        }
        m_whole += ((m_open || next.m_lead) ? 1 : 0) + next.m_whole;
        m_open = next.m_open;
        m_stopped = true;
    }

    qsizetype sentences() const { return (m_lead ? 1 : 0) + m_whole + (m_open ? 1 : 0); }

private:
    bool m_open = false;    // the piece being read holds text
    bool m_stopped = false; // a stop ended a piece
    bool m_lead = false;    // the piece before the first stop held text (not in m_whole)
    qsizetype m_whole = 0;  // the other sentences ended by a stop
};

bool isText(QChar c)
{
    return !isTrimmed(c) && !isStop(c);
}

// What one stretch of the trimmed text adds to the counts.
struct Tally
{
    qsizetype chars = 0;
    qsizetype lineEnds = 0;
    qsizetype wordGaps = 0;
    Pieces pieces;
};

// Counts [from, to) in one pass. A stretch starts and ends at the text's
// trimmed ends or at a cut (see isCut), so nothing runs across its edges.
Tally countStretch(const QChar* s, qsizetype from, qsizetype to)
{
    Tally tally;
    qsizetype lineEndRun = 0;
    bool afterBlank = false;
    WordStream words;

    for (qsizetype i = from; i < to;) {
        QChar c = s[i];
        qsizetype step = 1;
        if (c == kCR && i + 1 < to && s[i + 1] == kLF)
            step = 2;
        else if (c == kLF)
            c = kCR;

        if (isStop(c))
            tally.pieces.stop();
        else if (isText(c))
            tally.pieces.text();

        ++tally.chars;
        if (c == kCR) {
            ++tally.lineEnds;
            ++lineEndRun;
        } else {
            if (lineEndRun > 0) {
                words.putLineEnds(lineEndRun);
                lineEndRun = 0;
            }
            if (c != kBlank || !afterBlank)
                words.put(c);
        }
        afterBlank = c == kBlank;
        i += step;
        // The rest of a run of plain characters, as a whole, and each single
        // blank between two such runs, the commonest pair of all: after a
        // plain character no stop or line end waits to be counted.
        while (isPlain(c)) {
            const qsizetype end = plainRunEnd(s, i, to);
            if (end > i) {
                // Plain characters are text, but for tabs.
                if (hasText(s, i, end))
                    tally.pieces.text();
                tally.chars += end - i;
                words.putPlain(s[end - 2], s[end - 1]);
                i = end;
            }
            if (i + 1 >= to || s[i] != kBlank || !isPlain(s[i + 1]))
                break;
            c = s[i + 1];
            if (isText(c))
                tally.pieces.text();
            tally.chars += 2;
            words.put(kBlank);
            words.put(c);
            i += 2;
        }
    }
    tally.wordGaps = words.gaps();
    tally.chars -= surrogatePairs(s, from, to);
    return tally;
}

// A stretch may start where two plain characters come before and no
// surrogate pair is split: no run of blanks, line ends or stops, no CRLF,
// " - " or pair spans that cut, so the stretch counted afresh adds
// what the pass over the whole text would.
bool isCut(const QChar* s, qsizetype at)
{
    return isPlain(s[at - 2]) && isPlain(s[at - 1]) &&
           !isPair(s[at - 1].unicode(), s[at].unicode());
}

// Long texts are cut into stretches of about this many characters, counted
// on several threads; shorter ones are not worth a thread.
constexpr qsizetype kStretch = qsizetype(1) << 18;
constexpr qsizetype kMostStretches = 16;

// The stretches' ends: the first cut at or after each even share of the text.
QList<qsizetype> stretchEnds(const QChar* s, qsizetype first, qsizetype last)
{
    const qsizetype count = qMin((last - first) / kStretch, kMostStretches);
    const qsizetype share = (last - first) / qMax<qsizetype>(count, 1);
    QList<qsizetype> ends;
    for (qsizetype n = 1; n < count; ++n) {
        qsizetype at = qMax(first + n * share, (ends.isEmpty() ? first : ends.last()) + 1);
        while (at < last && !isCut(s, at))
            ++at;
        if (at == last)
            break;
        ends.append(at);
    }
    ends.append(last);
    return ends;
}

Tally countStretches(const QChar* s, qsizetype first, qsizetype last)
{
    if (last - first < 2 * kStretch)
        return countStretch(s, first, last);
    const QList<qsizetype> ends = stretchEnds(s, first, last);
    QList<Tally> tallies(ends.size());
    Tally* const tally = tallies.data();
    ParallelWork::run(ends.size(), [&](qsizetype n) {
        tally[n] = countStretch(s, n == 0 ? first : ends[n - 1], ends[n]);
    });
    Tally sum;
    for (const Tally& t : tallies) {
        sum.chars += t.chars;
        sum.lineEnds += t.lineEnds;
        sum.wordGaps += t.wordGaps;
        sum.pieces.follow(t.pieces);
    }
    return sum;
}

} // namespace

Counts countAll(const QString& text)
{
    const QChar* s = text.constData();
    qsizetype first = 0;
    qsizetype last = text.size();
    trim(s, first, last);
    if (first == last)
        return {};

    const Tally tally = countStretches(s, first, last);
    Counts counts;
    counts.chars = clampToInt(tally.chars);
    counts.lines = clampToInt(tally.lineEnds + 1);
    counts.words = clampToInt(tally.wordGaps + 1);
    counts.sentences = clampToInt(tally.pieces.sentences());
    return counts;
}

int characterLength(const QString& text)
{
    const QChar* s = text.constData();
    const qsizetype size = text.size();
    if (size < 2 * kStretch)
        return clampToInt(size - surrogatePairs(s, 0, size));
    // Each piece counts the pairs that end in it, so none is counted twice.
    const qsizetype pieces = (size + kStretch - 1) / kStretch;
    QList<qsizetype> pairs(pieces);
    qsizetype* const counted = pairs.data();
    ParallelWork::run(pieces, [&](qsizetype n) {
        const qsizetype from = n * kStretch;
        counted[n] = surrogatePairs(s, qMax<qsizetype>(0, from - 1), qMin(size, from + kStretch));
    });
    return clampToInt(size - std::accumulate(pairs.cbegin(), pairs.cend(), qsizetype(0)));
}

int quickWords(qsizetype length)
{
    return clampToInt(length / 6);
}

int countEm(const QString& kind, const QString& text)
{
    const QString k = kind.toUpper();
    if (k == u"QW")
        return quickWords(text.size());
    if (k == u"C")
        return countChars(text);
    if (k == u"L")
        return countAll(text).lines;
    if (k == u"W")
        return countAll(text).words;
    if (k == u"S")
        return countAll(text).sentences;
    return 0;
}

} // namespace TextCounter
