#include "formats/formatFields.h"

#include <cmath>
#include <limits>

namespace formatFields {

double readNumber(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t'))
        ++at;
    const qsizetype start = at;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    const auto digitsFrom = [&text](qsizetype from) {
        while (from < text.size() && text[from] >= u'0' && text[from] <= u'9')
            ++from;
        return from;
    };
    const qsizetype whole = digitsFrom(at);
    qsizetype end = whole;
    bool anyDigit = whole > at;
    if (end < text.size() && text[end] == u'.') {
        const qsizetype fraction = digitsFrom(end + 1);
        anyDigit = anyDigit || fraction > end + 1;
        end = fraction;
    }
    if (!anyDigit)
        return 0;
    const double value = QStringView(text).sliced(start, end - start).toDouble();
    return std::isfinite(value) ? value : 0;
}

qint32 readInt(const QString& text)
{
    return toInt32(readNumber(text));
}

qint32 toInt32(double number)
{
    if (!std::isfinite(number))
        return 0;
    const double value = std::round(number);
    if (value >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (value <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(value);
}

bool readFlag(const QString& text)
{
    return text.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
}

bool isBase64Flag(const QString& text)
{
    return readFlag(text) || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

QString toBase64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString toBase64Lines(const QString& text)
{
    const QString oneLine = toBase64(text);
    QString result;
    for (qsizetype at = 0; at < oneLine.size(); at += 76) {
        if (at > 0)
            result += QLatin1String("\r\n");
        result += oneLine.mid(at, 76);
    }
    return result;
}

QString fromBase64(const QString& text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

QString toPaneLineEnds(const QString& text)
{
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    result.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    result.replace(QLatin1String("&#013;"), QLatin1String("\r"));
    return result;
}

} // namespace formatFields
