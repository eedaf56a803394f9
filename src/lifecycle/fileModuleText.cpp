#include "lifecycle/fileModule.h"

#include "formats/formatFields.h"
#include "framework/CIDictionary.h"

#include <algorithm>

namespace fileModule {

namespace {

bool isBadXmlByte(char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    return code < 32 && code != 9 && code != 10 && code != 13;
}

} // namespace

QByteArray stripBadXMLChars(const QByteArray& text)
{
    if (std::none_of(text.cbegin(), text.cend(), isBadXmlByte))
        return text;
    QByteArray result = text;
    result.removeIf(isBadXmlByte);
    return result;
}

QByteArray convertXML2Entity(const QByteArray& text)
{
    if (!text.contains("&#013;"))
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
