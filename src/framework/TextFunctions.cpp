/*
 * Wraps QString's searching and slicing, which count from 0, in functions that count from 1.
 * Arguments out of range are caught before the call, because QString gives negative numbers
 * meanings of its own. The functions keep no state and leave their arguments unchanged.
 */
#include "framework/TextFunctions.h"

int InStr(const QString& source, const QString& find)
{
    return InStr(1, source, find);
}

int InStr(int start, const QString& source, const QString& find)
{
    // A start of 0 would reach indexOf as -1, which means the last character.
    if (start < 1 || find.isEmpty() || start > source.size())
        return 0;
    // indexOf's -1 for no match becomes 0 by the same addition that turns its offset into a
    // position: searching "abcabc" for "A" from 3 finds offset 3 and returns 4.
    return int(source.indexOf(find, start - 1, Qt::CaseInsensitive)) + 1;
}

int InStrB(int start, const QString& source, const QString& find)
{
    if (start < 1 || find.isEmpty() || start > source.size())
        return 0;
    return int(source.indexOf(find, start - 1, Qt::CaseSensitive)) + 1;
}

QString Mid(const QString& source, int start)
{
    if (start < 1)
        start = 1;
    return source.mid(start - 1);
}

QString Mid(const QString& source, int start, int length)
{
    if (start < 1)
        start = 1;
    // QString::mid takes a negative length as "the rest of the text".
    if (length <= 0)
        return QString();
    return source.mid(start - 1, length);
}

// The guard matters for negative counts, for which QString::left returns the whole text.
QString Left(const QString& source, int count)
{
    return count <= 0 ? QString() : source.left(count);
}

QString Right(const QString& source, int count)
{
    return count <= 0 ? QString() : source.right(count);
}

int CountFields(const QString& source, const QString& separator)
{
    if (separator.isEmpty())
        return 1;
    return int(source.count(separator, Qt::CaseInsensitive)) + 1;
}

QString NthField(const QString& source, const QString& separator, int index)
{
    if (index < 1)
        return QString();
    if (separator.isEmpty())
        return index == 1 ? source : QString();
    // Skips index - 1 separators, then cuts at the next one. For field 2 of "a,b,c", from becomes
    // 2 and end is 3, which gives "b". The last field has no separator after it and runs to the
    // end; a field past the last gives an empty string.
    qsizetype from = 0;
    for (int field = 1; field < index; ++field) {
        const qsizetype at = source.indexOf(separator, from, Qt::CaseInsensitive);
        if (at < 0)
            return QString();
        from = at + separator.size();
    }
    const qsizetype end = source.indexOf(separator, from, Qt::CaseInsensitive);
    return end < 0 ? source.mid(from) : source.mid(from, end - from);
}

QString Replace(const QString& source, const QString& find, const QString& with)
{
    if (find.isEmpty())
        return source;
    const qsizetype at = source.indexOf(find, 0, Qt::CaseInsensitive);
    if (at < 0)
        return source;
    QString result = source;
    return result.replace(at, find.size(), with);
}

QString ReplaceAll(const QString& source, const QString& find, const QString& with)
{
    if (find.isEmpty())
        return source;
    QString result = source;
    return result.replace(find, with, Qt::CaseInsensitive);
}

bool TextEquals(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int TextCompare(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString Titlecase(const QString& source)
{
    QString result = source.toLower();
    bool atWordStart = true;
    for (QChar& c : result) {
        // Digits and apostrophes belong to the word, so "don't" becomes "Don't" and "2nd" stays as
        // it is, while "well-known" becomes "Well-Known".
        if (c.isLetterOrNumber() || c == u'\'') {
            if (atWordStart)
                c = c.toUpper();
            atWordStart = false;
        } else {
            atWordStart = true;
        }
    }
    return result;
}
