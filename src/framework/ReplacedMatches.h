#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// What replacing occurrences of a text took out of it: where each
// replacement stands in the new text and the match it took the place of,
// each distinct match kept once. A fraction of the text's size, and enough
// to rebuild the text as it was from the text as it is.
class ReplacedMatches
{
public:
    ReplacedMatches() = default;
    // Records the length characters at each of starts in text, before each
    // is replaced by withLength characters.
    ReplacedMatches(QStringView text, const QList<qsizetype>& starts, qsizetype length,
                    qsizetype withLength);

    bool isEmpty() const { return m_starts.isEmpty(); }
    // The length of the text the replacements left.
    qsizetype replacedSize() const { return m_replacedSize; }
    // Where each replacement stands in the new text, and its length there.
    const QList<qsizetype>& starts() const { return m_starts; }
    qsizetype withLength() const { return m_withLength; }
    // The text as it was, from the text as the replacements left it.
    QString rebuild(QStringView replaced) const;
    // The same for the stretch from replacement first to the end of last.
    QString rebuild(QStringView replaced, qsizetype first, qsizetype last) const;
    // What putting the old matches back takes out of the text this record
    // rebuilds: the record the other way round, given the replacement.
    ReplacedMatches inverse(const QString& with) const;

private:
    void appendOld(QString& text, QStringView replaced, qsizetype first, qsizetype last) const;

    QList<qsizetype> m_starts; // in the new text
    qsizetype m_withLength = 0;
    qsizetype m_replacedSize = 0;
    QStringList m_matches;  // each distinct one once
    QList<quint32> m_which; // each replacement's match; empty while there is only one
};
