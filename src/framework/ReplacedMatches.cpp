#include "framework/ReplacedMatches.h"

#include <QHash>

ReplacedMatches::ReplacedMatches(QStringView text, const QList<qsizetype>& starts, qsizetype length,
                                 qsizetype withLength)
    : m_withLength(withLength)
{
    if (starts.isEmpty())
        return;
    m_starts.reserve(starts.size());
    const qsizetype growth = withLength - length;
    // A case-blind search finds a few spellings of one word: each is kept
    // once, and a replacement names its own only once there are two.
    QHash<QStringView, quint32> known;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        m_starts.append(starts[i] + i * growth);
        const QStringView match = text.sliced(starts[i], length);
        auto found = known.constFind(match);
        if (found == known.constEnd()) {
            found = known.insert(match, quint32(m_matches.size()));
            m_matches.append(match.toString());
        }
        if (m_matches.size() > 1) {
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
    Q_ASSERT(m_starts.last() + m_withLength <= replaced.size());
    const qsizetype length = m_matches.first().size();
    QString text;
    text.reserve(replaced.size() + m_starts.size() * (length - m_withLength));
    qsizetype from = 0;
    for (qsizetype i = 0; i < m_starts.size(); ++i) {
        const qsizetype at = m_starts[i];
        text.append(replaced.sliced(from, at - from));
        text.append(m_matches[m_which.isEmpty() ? 0 : m_which[i]]);
        from = at + m_withLength;
    }
    text.append(replaced.sliced(from));
    return text;
}
