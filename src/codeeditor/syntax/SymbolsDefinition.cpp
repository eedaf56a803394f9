/*
 * Reads one symbol definition from its XML node and writes it back through the SyntaxXml helpers.
 */
#include "codeeditor/syntax/SymbolsDefinition.h"

#include "codeeditor/syntax/SyntaxXml.h"

bool SymbolsDefinition::loadFromXmlNode(const QDomNode& node)
{
    Type = node.toElement().attribute(QStringLiteral("type"));
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // An entryRegEx without a child node fails the load.
        if (SyntaxXml::nameIs(child, QStringLiteral("entryRegEx")) &&
            !SyntaxXml::elementText(child, EntryRegex))
            return false;
    }
    return true;
}

void SymbolsDefinition::appendToXMLNode(QXmlStreamWriter& writer, int level) const
{
    SyntaxXml::startElement(writer, QStringLiteral("symbol"), level);
    writer.writeAttribute(QStringLiteral("type"), Type);
    // An empty pattern is left out: as an empty element it would have no child node, and loading
    // it would fail.
    if (!EntryRegex.isEmpty())
        SyntaxXml::textElement(writer, QStringLiteral("entryRegEx"), EntryRegex, level + 1);
    SyntaxXml::endElement(writer, level);
}
