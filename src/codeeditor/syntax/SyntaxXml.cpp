#include "codeeditor/syntax/SyntaxXml.h"

#include "framework/NumberFunctions.h"
#include "framework/TextFunctions.h"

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

quint32 readColour(const QString& value)
{
    QString digits = value;
    if (digits.startsWith(u'#'))
        digits.remove(0, 1);
    return quint32(qint64(Val(QStringLiteral("&h") + digits))) & 0xFFFFFFu;
}

QString colourText(quint32 colour)
{
    return u'#' + QString::number(colour & 0xFFFFFFu, 16).toUpper();
}

void IndentNode(QDomNode node, int level, bool closing)
{
    QDomDocument document = node.ownerDocument();
    const QString indentation = u'\n' + QString(level, u'\t');
    node.parentNode().insertBefore(document.createTextNode(indentation), node);
    if (closing)
        node.appendChild(document.createTextNode(indentation));
}

void appendTextElement(QDomElement& parent, const QString& name, const QString& text, int level)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(name);
    element.appendChild(document.createTextNode(text));
    parent.appendChild(element);
    IndentNode(element, level, false);
}

} // namespace SyntaxXml
