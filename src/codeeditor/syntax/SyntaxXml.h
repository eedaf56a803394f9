#pragma once

#include <QDomElement>
#include <QString>
#include <QXmlStreamWriter>

// Shared pieces of the syntax definition's XML reader and writer.
namespace SyntaxXml {

// Nested contexts deeper than this make a definition fail to load.
inline constexpr int MaxDepth = 64;

bool nameIs(const QDomNode& node, const QString& name);
// The value of the node's first child (its text); false when it has none.
bool elementText(const QDomNode& node, QString& text);
// Colour attributes hold hexadecimal RRGGBB, with or without a leading "#".
quint32 readColour(const QString& value);
// The number at the start of value, held to the range of int.
int readInteger(const QString& value);
QString colourText(quint32 colour);
// The writer puts every element on a line of its own, indented by level tabs;
// an element that holds more than text ends on a line of its own too.
void startElement(QXmlStreamWriter& writer, const QString& name, int level);
void endElement(QXmlStreamWriter& writer, int level);
void textElement(QXmlStreamWriter& writer, const QString& name, const QString& text, int level);

} // namespace SyntaxXml
