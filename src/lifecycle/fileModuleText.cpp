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
    // Most texts hold no "&" at all, which a byte search finds fastest.
    if (!text.contains('&') || !text.contains("&#013;"))
        return text;
    QByteArray result = text;
    return result.replace("&#013;", QByteArray(1, endOfLine));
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
