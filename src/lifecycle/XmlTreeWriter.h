#pragma once

#include <QByteArray>

class QDomDocument;

// Serialises a DOM tree as UTF-8 without added whitespace. The DOM keeps no
// attribute order, so the document elements' attributes are written in the
// order their format lists them (any others after them, by name): the same
// document always gives the same text.
class XmlTreeWriter
{
public:
    static QByteArray serialise(const QDomDocument& document);
};
