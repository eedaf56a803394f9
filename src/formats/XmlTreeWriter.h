#pragma once

class QIODevice;
class XmlDocument;

// Writes a document tree as UTF-8 the way document files hold it: attributes
// in the order they were set, no added whitespace but a line break before
// each of the main tags, and no control characters but tab, line feed and
// carriage return. The text goes to the device a piece at a time, never
// built whole in memory.
class XmlTreeWriter
{
public:
    // False when the device took not every byte; its errorString says why.
    static bool write(const XmlDocument& document, QIODevice& device);
};
