#pragma once

#include "lifecycle/XmlLimits.h"

#include <QByteArray>
#include <QString>

class XmlDocument;

// Parses XML text into a document tree, keeping every text node,
// whitespace-only ones included (a section text may be nothing but blanks or
// line ends), and CDATA sections as texts. The tree is built without
// recursion and its depth is bounded, so a hostile file cannot exhaust the
// stack; what the tree would hold is checked against limits before it is
// built.
class XmlTreeReader
{
public:
    struct Error
    {
        qint64 line = 0;
        QString node;
        QString message;
        bool outOfMemory = false; // the tree does not fit in memory
    };

    static constexpr int maxDepth = 64;

    // Answers true when the text parsed; otherwise fills error.
    static bool parse(const QByteArray& text, XmlDocument& document, Error& error,
                      const XmlLimits& limits = XmlLimits());

private:
    static bool build(const QByteArray& text, XmlDocument& document, Error& error);
};
