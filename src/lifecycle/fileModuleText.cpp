#include "lifecycle/fileModule.h"

#include "formats/formatFields.h"
#include "framework/CIDictionary.h"

#include <algorithm>
#include <cstring>

namespace fileModule {

namespace {

bool isBadXmlByte(char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    return code < 32 && code != 9 && code != 10 && code != 13;
}

// Whether any byte is bad, eight at a time: a clean text is only scanned,
// and a document file is large.
bool hasBadXmlByte(QByteArrayView text)
{
    constexpr quint64 ones = 0x0101010101010101ull;
    qsizetype at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        quint64 word;
        std::memcpy(&word, text.data() + at, 8);
        // Nonzero when some byte may be below 32; the bytes then decide.
        if (((word - 32 * ones) & ~word & 0x80 * ones) != 0 &&
            std::any_of(text.data() + at, text.data() + at + 8, isBadXmlByte))
            return true;
    }
    return std::any_of(text.data() + at, text.data() + text.size(), isBadXmlByte);
}

// Every "&#013;" made an end of line in place, what follows moved up once.
void replaceEntities(QByteArray& text)
{
    static constexpr QByteArrayView entity("&#013;");
    // Most texts hold no "&" at all, which a byte search finds fastest.
    qsizetype hit = text.contains('&') ? text.indexOf(entity) : -1;
    if (hit < 0)
        return;
    char* data = text.data();
    qsizetype to = hit;
    qsizetype from = hit;
    while (hit >= 0) {
        std::memmove(data + to, data + from, size_t(hit - from));
        to += hit - from;
        data[to++] = endOfLine;
        from = hit + entity.size();
        hit = text.indexOf(entity, from);
    }
    std::memmove(data + to, data + from, size_t(text.size() - from));
    text.truncate(to + text.size() - from);
}

} // namespace

QByteArray stripBadXMLChars(const QByteArray& text)
{
    if (!hasBadXmlByte(text))
        return text;
    QByteArray result = text;
    result.removeIf(isBadXmlByte);
    return result;
}

QByteArray convertXML2Entity(const QByteArray& text)
{
    QByteArray result = text;
    replaceEntities(result);
    return result;
}

void cleanXMLText(QByteArray& text)
{
    if (hasBadXmlByte(text))
        text.removeIf(isBadXmlByte);
    replaceEntities(text);
}

QList<XmlNode> findNode(const QString& name, bool firstOnly)
{
    QList<XmlNode> found;
    const XmlElement root = xmlDoc.documentElement();
    for (XmlNode child = root.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && child.nodeName().compare(name, Qt::CaseInsensitive) == 0) {
            found.append(child);
            if (firstOnly)
                break;
        }
    }
    return found;
}

void readVersionXML(const QList<XmlNode>& nodes)
{
    version.clear();
    platform.clear();
    product.clear();
    if (nodes.isEmpty() ||
        nodes.first().nodeName().compare(QLatin1String("Version"), Qt::CaseInsensitive) != 0)
        return;
    const XmlElement element = nodes.first().toElement();
    version = element.attribute(QStringLiteral("version"));
    platform = element.attribute(QStringLiteral("platform"));
    product = element.attribute(QStringLiteral("product"));
}

QString sectionRangeToNumbers(const QString& names, const QStringList& sectionNames)
{
    if (names.isEmpty())
        return QString();
    CIDictionary<QString> numberOf;
    for (int n = 1; n < sectionNames.size(); ++n)
        numberOf.setValue(sectionNames[n], QString::number(n));
    const QStringList fields = names.split(QLatin1Char('\t'));
    QString result;
    for (int i = 0; i < fields.size(); ++i) {
        const std::optional<QString> number = numberOf.find(fields[i]);
        if (!number)
            continue;
        result += *number;
        if (i < fields.size() - 1)
            result += QLatin1Char('\t');
    }
    return result;
}

QString sectionRangeToNames(const QString& numbers, const QStringList& sectionNames)
{
    const QStringList fields = numbers.split(QLatin1Char('\t'));
    const qsizetype count = sectionNames.size() - 1;
    QString result;
    for (int i = 0; i < fields.size(); ++i) {
        const qint32 n = formatFields::readInt(fields[i]);
        if (n < 1 || n > count)
            continue;
        result += sectionNames[n];
        if (i < fields.size() - 1)
            result += QLatin1Char('\t');
    }
    return result;
}

} // namespace fileModule
