#include "codeeditor/syntax/SymbolsDefinition.h"

#include "codeeditor/syntax/SyntaxXml.h"

#include <QDomDocument>

bool SymbolsDefinition::loadFromXmlNode(const QDomNode& node)
{
    Type = node.toElement().attribute(QStringLiteral("type"));
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (SyntaxXml::nameIs(child, QStringLiteral("entryRegEx")) &&
            !SyntaxXml::elementText(child, EntryRegex))
            return false;
    }
    return true;
}

void SymbolsDefinition::appendToXMLNode(QDomElement& parent, int level) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("symbol"));
    parent.appendChild(element);
    element.setAttribute(QStringLiteral("type"), Type);
    if (!EntryRegex.isEmpty())
        SyntaxXml::appendTextElement(element, QStringLiteral("entryRegEx"), EntryRegex, level + 1);
    SyntaxXml::IndentNode(element, level, true);
}
