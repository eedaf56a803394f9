/*
 * Small helpers that both directions of the syntax XML go through: reading takes node names, text,
 * colours and numbers from the DOM, and writing lays out indented elements. Numbers are parsed as
 * doubles by Val and then clamped, so an oversized attribute ends at a limit of the integer type.
 */
#include "codeeditor/syntax/SyntaxXml.h"

#include "framework/NumberFunctions.h"
#include "framework/TextFunctions.h"

#include <cmath>
#include <limits>

namespace SyntaxXml {

bool nameIs(const QDomNode& node, const QString& name)
{
    return TextEquals(node.nodeName(), name);
}

bool elementText(const QDomNode& node, QString& text)
{
    const QDomNode first = node.firstChild();
    if (first.isNull())
        return false;
    text = first.nodeValue();
    return true;
}

namespace {
// Converting a double outside the range of T is undefined, so hold it there first.
template <typename T> T clampedTo(double value)
{
    constexpr T lowest = std::numeric_limits<T>::min();
    constexpr T highest = std::numeric_limits<T>::max();
    if (std::isnan(value))
        return 0;
    // Both limits are compared as doubles. The highest 64-bit value rounds up to 2^63 there, which
    // no longer fits, so equality must return the limit too.
    if (value <= double(lowest))
        return lowest;
    if (value >= double(highest))
        return highest;
    return T(value);
}
} // namespace

quint32 readColour(const QString& value)
{
    QString digits = value;
    if (digits.startsWith(u'#'))
        digits.remove(0, 1);
    // The mask keeps the low 24 bits, so digits above RRGGBB are dropped: 1FF8000 gives FF8000.
    return quint32(clampedTo<qint64>(Val(QStringLiteral("&h") + digits))) & 0xFFFFFFu;
}

int readInteger(const QString& value)
{
    return clampedTo<int>(Val(value));
}

QString colourText(quint32 colour)
{
    return u'#' + QString::number(colour & 0xFFFFFFu, 16).toUpper();
}

namespace {
QString indentation(int level)
{
    return u'\n' + QString(level, u'\t');
}
} // namespace

void startElement(QXmlStreamWriter& writer, const QString& name, int level)
{
    writer.writeCharacters(indentation(level));
    writer.writeStartElement(name);
}

void endElement(QXmlStreamWriter& writer, int level)
{
    // The line break goes in before the closing tag, so level should match the one given to
    // startElement.
    writer.writeCharacters(indentation(level));
    writer.writeEndElement();
}

void textElement(QXmlStreamWriter& writer, const QString& name, const QString& text, int level)
{
    writer.writeCharacters(indentation(level));
    writer.writeTextElement(name, text);
}

} // namespace SyntaxXml
