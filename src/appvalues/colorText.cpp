/*
 * Converts colours to and from the text forms kept in files. Malformed input never fails: it ends
 * as black or as a zero component.
 */
#include "appvalues/colorText.h"

#include <QStringList>

#include <algorithm>

namespace colorText {

namespace {

// The leading digits of text in the given base, as the framework's Val reads them.
int leadingNumber(const QString& text, int base)
{
    const QString trimmed = text.trimmed();
    // A minus counts only in decimal, so "-5" reads as -5 and component() raises it to 0. A lone
    // "-" gives 0.
    qsizetype end = (base == 10 && trimmed.startsWith(u'-')) ? 1 : 0;
    while (end < trimmed.size()) {
        const char16_t c = trimmed[end].toLower().unicode();
        const bool digit = (c >= u'0' && c <= u'9') || (base == 16 && c >= u'a' && c <= u'f');
        if (!digit)
            break;
        ++end;
    }
    // Empty text, or a number too large for int, also gives 0.
    return trimmed.left(end).toInt(nullptr, base);
}

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

int component(int value)
{
    return qBound(0, value, 255);
}

} // namespace

QString colorToHex(const QColor& color)
{
    // Padding each part to two digits keeps the text at the six characters hexToColor demands:
    // 255, 128, 0 gives FF8000.
    return QStringLiteral("%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QColor hexToColor(const QString& text)
{
    if (text.size() != 6)
        return QColor(Qt::black);
    // Six hex digits, as files hold them, read without the pieces' copies.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return isHexDigit(c); })) {
        // The number holds one byte per component: "FF8000" splits into 255, 128 and 0.
        const uint rgb = QStringView(text).toUInt(nullptr, 16);
        return QColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
    }
    // Reached when some character is no hex digit: "1G8000" gives 1, 128 and 0. Two digits cannot
    // exceed 255, so no clamping is needed.
    return QColor(leadingNumber(text.mid(0, 2), 16), leadingNumber(text.mid(2, 2), 16),
                  leadingNumber(text.mid(4, 2), 16));
}

QColor stringToColor(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != 3)
        return QColor(Qt::black);
    return QColor(component(leadingNumber(fields[0], 10)), component(leadingNumber(fields[1], 10)),
                  component(leadingNumber(fields[2], 10)));
}

QColor convertColorString(const QString& text)
{
    return text.contains(QLatin1Char(',')) ? stringToColor(text) : hexToColor(text);
}

} // namespace colorText
