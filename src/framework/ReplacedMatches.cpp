/*
 * Undoes a replacement of many matches from the replaced text alone. The constructor records where
 * each replacement stands and which old spelling it displaced; rebuilding copies the unchanged
 * stretches and puts those spellings back between them. Starts must ascend without overlap, and
 * the matches share one length. The inverse is a record for the opposite direction, which turns
 * the old text into the replaced one again.
 */
#include "framework/ReplacedMatches.h"

#include <QHash>

ReplacedMatches::ReplacedMatches(QStringView text, const QList<qsizetype>& starts, qsizetype length,
                                 qsizetype withLength)
    : m_withLength(withLength), m_replacedSize(text.size() + starts.size() * (withLength - length))
{
    if (starts.isEmpty())
        return;
    m_starts.reserve(starts.size());
    const qsizetype growth = withLength - length;
    // A case-blind search finds a few spellings of one word: each is kept
    // once, and a replacement names its own only once there are two.
    QHash<QStringView, quint32> known;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        // Each earlier replacement shifts this one by the growth: with "cat" made "horse" in "cat
        // cat", the second start moves from 4 to 4 + 1 * 2 = 6.
        m_starts.append(starts[i] + i * growth);
        const QStringView match = text.sliced(starts[i], length);
        auto found = known.constFind(match);
        if (found == known.constEnd()) {
            found = known.insert(match, quint32(m_matches.size()));
            m_matches.append(match.toString());
        }
        if (m_matches.size() > 1) {
            // The i matches before the second spelling turned up all had spelling 0, so they are
            // filled in together; an empty m_which means spelling 0 throughout.
            if (m_which.isEmpty())
                m_which.fill(0, i);
            m_which.append(*found);
        }
    }
}

QString ReplacedMatches::rebuild(QStringView replaced) const
{
    if (m_starts.isEmpty())
        return replaced.toString();
    QString text;
    text.reserve(replaced.size() + m_starts.size() * (m_matches.first().size() - m_withLength));
    text.append(replaced.first(m_starts.first()));
    appendOld(text, replaced, 0, m_starts.size() - 1);
    text.append(replaced.sliced(m_starts.last() + m_withLength));
    return text;
}

ReplacedMatches ReplacedMatches::inverse(const QString& with) const
{
    Q_ASSERT(with.size() == m_withLength);
    ReplacedMatches other;
    if (m_starts.isEmpty())
        return other;
    const qsizetype length = m_matches.first().size();
    other.m_withLength = length;
    other.m_replacedSize = m_replacedSize + m_starts.size() * (length - m_withLength);
    other.m_matches = {with};
    other.m_starts.reserve(m_starts.size());
    // Takes the growth out again: a start at 6 goes back to 6 + 1 * (3 - 5) = 4, its place in the
    // old text.
    for (qsizetype i = 0; i < m_starts.size(); ++i)
        other.m_starts.append(m_starts[i] + i * (length - m_withLength));
    return other;
}

QString ReplacedMatches::rebuild(QStringView replaced, qsizetype first, qsizetype last) const
{
    QString text;
    appendOld(text, replaced, first, last);
    return text;
}

void ReplacedMatches::appendOld(QString& text, QStringView replaced, qsizetype first,
                                qsizetype last) const
{
    Q_ASSERT(0 <= first && first <= last && last < m_starts.size());
    Q_ASSERT(m_starts[last] + m_withLength <= replaced.size());
    for (qsizetype i = first; i <= last; ++i) {
        if (i > first) {
            const qsizetype from = m_starts[i - 1] + m_withLength;
            text.append(replaced.sliced(from, m_starts[i] - from));
        }
        text.append(m_matches[m_which.isEmpty() ? 0 : m_which[i]]);
    }
}
