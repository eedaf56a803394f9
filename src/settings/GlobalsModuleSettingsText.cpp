/*
 * Formats dates and times for a locale, fills in section dividers, and takes words, names and
 * style letters from text or bits. Positions used with InStr and Mid are 1-based, while QString's
 * own indexes start at 0, so grabWord converts between the two.
 */
#include "settings/GlobalsModuleSettings.h"

#include "framework/TextFunctions.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace GlobalsModule {

namespace {

// The locale's long form with the day and month names abbreviated.
QString abbreviatedDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    // "dddd, MMMM d, yyyy" becomes "ddd, MMM d, yyyy".
    format.replace(QStringLiteral("dddd"), QStringLiteral("ddd"));
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format;
}

// The locale's long time form without the time zone.
QString longTimeFormat(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // A QTime has no zone to print; "h:mm:ss AP t" ends as "h:mm:ss AP" once trimmed.
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

// The locale's short time form, hours and minutes only: the C locale's
// short form has seconds too.
QString shortTimeFormat(const QLocale& locale)
{
    // The separator before the seconds goes with them: "HH:mm:ss" gives "HH:mm", and "h:mm:ss AP"
    // gives "h:mm AP".
    static const QRegularExpression seconds(QStringLiteral("[^A-Za-z ]?s+(\\.z+)?"));
    // Quoted text is every second piece between apostrophes.
    QStringList pieces = locale.timeFormat(QLocale::ShortFormat).split(QLatin1Char('\''));
    for (qsizetype i = 0; i < pieces.size(); i += 2)
        pieces[i].remove(seconds);
    return pieces.join(QLatin1Char('\'')).trimmed();
}

bool isWordBreak(QChar c, QChar bracket)
{
    return c == u' ' || c == u'\r' || c == bracket;
}

} // namespace

QString returnDateOrTime(int kind)
{
    return returnDateOrTime(kind, QDateTime::currentDateTime());
}

QString returnDateOrTime(int kind, const QDateTime& moment)
{
    return returnDateOrTime(kind, moment, QLocale::system());
}

QString returnDateOrTime(int kind, const QDateTime& moment, const QLocale& locale)
{
    switch (kind) {
    case 0:
        return locale.toString(moment.date(), abbreviatedDateFormat(locale));
    case 1:
        return locale.toString(moment.date(), QLocale::LongFormat);
    case 2:
        return locale.toString(moment.date(), QLocale::ShortFormat);
    case 3:
        return locale.toString(moment.time(), longTimeFormat(locale));
    case 4:
        return locale.toString(moment.time(), shortTimeFormat(locale));
    default:
        return QStringLiteral("[Glossary Error: Nested glossaries not allowed.]");
    }
}

QString returnSectionDivider(const QString& name)
{
    // The name goes in first, so an <r> inside it becomes a CR as well.
    const QString named = ReplaceAll(gSectionDividerText, QStringLiteral("<name>"), name);
    return ReplaceAll(named, QStringLiteral("<r>"), QStringLiteral("\r"));
}

QString spaces(int count)
{
    return count <= 0 ? QString() : QString(count, QLatin1Char(' '));
}

bool enoughRAM(int length, int factor)
{
    Q_UNUSED(length)
    Q_UNUSED(factor)
    return true;
}

QString getStyle(int bits)
{
    // A value of 5 sets bits 1 and 4 and gives "B,U"; 0 gives an empty string.
    QStringList letters;
    if (bits & 1)
        letters << QStringLiteral("B");
    if (bits & 2)
        letters << QStringLiteral("I");
    if (bits & 4)
        letters << QStringLiteral("U");
    return letters.join(QLatin1Char(','));
}

QString grabWord(const QString& text, int& position)
{
    if (position < 1 || position > text.size())
        return QString();
    // In "say hello now", position 7 is the first l: start stops at 4 and end at 9, so "hello" is
    // returned and position becomes 4, the number of characters before the word.
    const qsizetype at = position - 1; // 0-based index of the character at position
    qsizetype start = at;
    while (start > 0 && !isWordBreak(text[start - 1], u'>'))
        --start;
    const qsizetype leftLength = at - start;
    // Position 6 in that text has only the h before it, so the answer is empty and position keeps
    // its value.
    if (leftLength < 2)
        return QString();
    qsizetype end = at + 1;
    while (end < text.size() && !isWordBreak(text[end], u'<'))
        ++end;
    const qsizetype rightLength = end - at;
    // This count includes the character at position, so the last character of a word fails here.
    if (rightLength < 2)
        return QString();
    position = int(start);
    return text.mid(start, end - start);
}

QString extractSectionName(const QString& code)
{
    // For "<section Notes>" from is 10 and close is 15, giving "Notes". Without a space from is 1;
    // without ">" the rest of the text is taken.
    const int from = InStr(code, QStringLiteral(" ")) + 1;
    const int close = InStr(from, code, QStringLiteral(">"));
    return close == 0 ? Mid(code, from) : Mid(code, from, close - from);
}

QString removeFilenameExtension(const QString& name)
{
    // "notes.v2.txt" loses only ".txt"; a name whose only dot comes first becomes empty.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

} // namespace GlobalsModule
