#include "lifecycle/XmlTreeWriter.h"

#include <QDomDocument>
#include <QDomNamedNodeMap>
#include <QHash>
#include <QStringList>

#include <algorithm>

namespace {

const QHash<QString, QStringList>& attributeOrders()
{
    static const QHash<QString, QStringList> orders{
        {QStringLiteral("Version"), {"platform", "version", "product"}},
        {QStringLiteral("Misc"),
         {"backgroundcolor", "HTMLprefs", "toolbar", "windowinfo", "savesectionrange"}},
        {QStringLiteral("Section"),
         {"b64", "name", "cursorStart", "cursorEnd", "cursorScroll", "contentType", "bgColor"}},
        {QStringLiteral("Info"),
         {"b64", "name", "characterquantity", "wordquantity", "paragraphquantity",
          "sentencequantity", "pagequantity"}},
    };
    return orders;
}

QStringList attributeNames(const QDomElement& element)
{
    const QDomNamedNodeMap attributes = element.attributes();
    QStringList present;
    for (int i = 0; i < attributes.count(); ++i)
        present.append(attributes.item(i).nodeName());
    std::sort(present.begin(), present.end());
    QStringList ordered;
    for (const QString& name : attributeOrders().value(element.tagName())) {
        if (present.removeOne(name))
            ordered.append(name);
    }
    return ordered + present;
}

bool needsEscape(QChar c)
{
    switch (c.unicode()) {
    case '&':
    case '<':
    case '>':
    case '"':
    case '\r':
    case '\t':
    case '\n':
        return true;
    default:
        return false;
    }
}

void appendEscaped(QString& out, const QString& text, bool inAttribute)
{
    // Section texts are long Base64 runs: copy them whole.
    if (std::none_of(text.cbegin(), text.cend(), needsEscape)) {
        out += text;
        return;
    }
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += inAttribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case '\r':
            out += QLatin1String("&#xd;");
            break;
        case '\t':
            out += inAttribute ? QLatin1String("&#x9;") : QLatin1String("\t");
            break;
        case '\n':
            out += inAttribute ? QLatin1String("&#xa;") : QLatin1String("\n");
            break;
        default:
            out += c;
        }
    }
}

void openTag(QString& out, const QDomElement& element)
{
    out += QLatin1Char('<') + element.tagName();
    for (const QString& name : attributeNames(element)) {
        out += QLatin1Char(' ') + name + QLatin1String("=\"");
        appendEscaped(out, element.attribute(name), true);
        out += QLatin1Char('"');
    }
    out += element.hasChildNodes() ? QLatin1String(">") : QLatin1String("/>");
}

void writeLeaf(QString& out, const QDomNode& node)
{
    if (node.isCDATASection()) {
        out += QLatin1String("<![CDATA[") + node.nodeValue() + QLatin1String("]]>");
    } else if (node.isText()) {
        appendEscaped(out, node.nodeValue(), false);
    } else if (node.isComment()) {
        out += QLatin1String("<!--") + node.nodeValue() + QLatin1String("-->");
    }
}

} // namespace

QByteArray XmlTreeWriter::serialise(const QDomDocument& document)
{
    QString out;
    QDomNode node = document.documentElement();
    while (!node.isNull()) {
        if (node.isElement()) {
            openTag(out, node.toElement());
            if (node.hasChildNodes()) {
                node = node.firstChild();
                continue;
            }
        } else {
            writeLeaf(out, node);
        }
        // Close the elements whose last child this was, then go on.
        while (!node.isNull() && node.nextSibling().isNull()) {
            node = node.parentNode();
            if (node.isNull() || node.isDocument())
                return out.toUtf8();
            out += QLatin1String("</") + node.toElement().tagName() + QLatin1Char('>');
        }
        if (!node.isNull())
            node = node.nextSibling();
    }
    return out.toUtf8();
}
