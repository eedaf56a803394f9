#pragma once

#include <QDomElement>
#include <QString>
#include <QXmlStreamWriter>

// One kind of symbol: the pattern that finds it and the type name its symbols carry.
class SymbolsDefinition
{
public:
    bool loadFromXmlNode(const QDomNode& node);
    void appendToXMLNode(QXmlStreamWriter& writer, int level) const;

    QString Type;
    QString EntryRegex;
};
