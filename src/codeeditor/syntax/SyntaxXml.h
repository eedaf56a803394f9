#pragma once

#include <QDomElement>
#include <QString>

// Shared pieces of the syntax definition's XML reader and writer.
namespace SyntaxXml {

// Nested contexts deeper than this make a definition fail to load.
inline constexpr int MaxDepth = 64;

bool nameIs(const QDomNode& node, const QString& name);
// The value of the node's first child (its text); false when it has none.
bool elementText(const QDomNode& node, QString& text);
// Colour attributes hold hexadecimal RRGGBB, with or without a leading "#".
quint32 readColour(const QString& value);
QString colourText(quint32 colour);
// A line end and level tabs before the node and, when closing, before its end tag.
void IndentNode(QDomNode node, int level, bool closing);
void appendTextElement(QDomElement& parent, const QString& name, const QString& text, int level);

} // namespace SyntaxXml
