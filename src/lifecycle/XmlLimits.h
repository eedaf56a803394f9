#pragma once

#include <QByteArray>
#include <QString>

// What an XML document may hold before it is handed to the stream reader.
// The stream reader takes time quadratic in the attributes of one element,
// and the document tree costs a few hundred bytes per element, so a small
// hostile file could freeze the program or exhaust its memory. A quick scan
// of the raw text counts what the tree would hold and refuses the file with
// a reason instead.
class XmlLimits
{
public:
    int attributesPerElement = 256;
    int nameLength = 1024; // element and attribute names
    // Elements allowed: at least minimumElements, and one per bytesPerElement
    // bytes of the text beyond them.
    qint64 minimumElements = 4096;
    qint64 bytesPerElement = 16;
    // Bytes the document tree may take; see treeBudget().
    qint64 treeBytes = treeBudget();

    // Half of the memory the program may use: the physical memory, or its
    // address-space limit when that is lower.
    static qint64 treeBudget();

    struct Verdict
    {
        bool accepted = true;
        bool outOfMemory = false; // the tree would not fit in memory
        qint64 line = 0;          // where the scan stopped
        QString node;             // the element it was in
        QString message;
    };

    // Scans the text; a text that is no well-formed XML is left to the parser.
    Verdict check(const QByteArray& text) const;
};
