#pragma once

#include <QByteArray>
#include <QString>

class QDomDocument;

// Parses XML text into a DOM tree, keeping every text node, whitespace-only
// ones included (the DOM's own parser drops those, and a section text may be
// nothing but blanks or line ends). The tree is built without recursion and
// its depth is bounded, so a hostile file cannot exhaust the stack.
class XmlTreeReader
{
public:
    struct Error
    {
        qint64 line = 0;
        QString node;
        QString message;
    };

    static constexpr int maxDepth = 64;

    // Answers true when the text parsed; otherwise fills error.
    static bool parse(const QByteArray& text, QDomDocument& document, Error& error);
};
