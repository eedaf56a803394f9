#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A text to find, found as QString::indexOf finds it, with or without regard
// to letter case. Ignoring case, Qt folds every character of the text through
// its tables; here a character is compared with the two ASCII cases of the
// first one first, which makes a search through a long text several times
// faster.
class TextSearch
{
public:
    TextSearch(const QString& needle, Qt::CaseSensitivity cs);

    // The 0-based start of the first occurrence at or after from, or -1.
    qsizetype indexIn(QStringView text, qsizetype from = 0) const;
    qsizetype size() const { return m_needle.size(); }
    const QString& needle() const { return m_needle; }

private:
    bool matchesAt(const char16_t* at) const;

    QString m_needle;
    QString m_folded;
    Qt::CaseSensitivity m_cs;
    bool m_ownLoop = false; // a needle of one case-blind character or more, no surrogates
    char16_t m_lower = 0;   // the first character's two cases...
    char16_t m_upper = 0;
    bool m_othersFold = false; // ...and whether any other character folds to it
};

// Every occurrence of find replaced by with, left to right without overlap, as
// QString::replace does, but in one pass: Qt's own moves the rest of the text
// once for every thousand occurrences. A text without an occurrence is left as
// it is.
void replaceEvery(QString& text, const QString& find, const QString& with, Qt::CaseSensitivity cs);
void replaceEvery(QString& text, const TextSearch& find, QStringView with);
// The starts of every occurrence, left to right without overlap.
QList<qsizetype> findEvery(QStringView text, const TextSearch& find);
// The length characters at each of those starts replaced by with. A text that
// is not shared is changed in place, so that a long one is never held twice.
void replaceAt(QString& text, const QList<qsizetype>& starts, qsizetype length, QStringView with);
