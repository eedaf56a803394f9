#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class RtfInput;

// The font table of an RTF stream. Entries are kept 1-based (index 0 is a
// placeholder that no look-up finds); numbers need not be unique or ordered.
class RtfFont
{
public:
    RtfFont();

    // Reads the content of a "fonttbl" destination through its closing brace;
    // false when the data ends first.
    bool parse(RtfInput& input);
    int count() const { return int(m_id.size()) - 1; }

    // The name of an installed font for a font number, with family substitutes;
    // "System" (the default font) when there is none. Never empty.
    QString getfont(int id);
    // The character set of the first entry with that number; 0 when none.
    int getcharset(int id) const;
    bool contains(int id) const { return indexOf(id) > 0; }
    // The code page the first entry with that number names (\cpg); 0 when none.
    int getcodepage(int id) const;

    // The writing side: the number of the first entry with that name (0 when
    // none), a new entry numbered count() + 1, and the table as an RTF group.
    int getid(const QString& font) const;
    void addfont(const QString& font);
    QString getstring() const;

    QString name(int index) const { return m_name.at(index); }
    int id(int index) const { return m_id.at(index); }
    QByteArray family(int index) const { return m_family.at(index); }
    int charset(int index) const { return m_charset.at(index); }

private:
    int indexOf(int id) const;
    bool installed(const QString& font);

    QList<QString> m_name;
    QList<int> m_id;
    QList<QByteArray> m_family;
    QList<int> m_charset;
    QList<int> m_codepage;
    QHash<int, int> m_firstIndex; // font number to its first entry
    QHash<int, QString> m_resolved;
    QSet<QString> m_families; // installed families, lower case
    bool m_familiesRead = false;
};
