#pragma once

#include <QtGlobal>

// What an XML document may hold. The document tree costs some dozens of
// bytes per element and attribute beyond the text itself, so a small hostile
// file of tiny elements could exhaust the memory; the reader counts what the
// tree takes as it grows and refuses the file with a reason instead.
class XmlLimits
{
public:
    int attributesPerElement = 256;
    int nameLength = 1024; // element and attribute names, in bytes
    // Elements allowed: at least minimumElements, and one per bytesPerElement
    // bytes of the text beyond them.
    qint64 minimumElements = 4096;
    qint64 bytesPerElement = 16;
    // Bytes the document tree, and the document read from it, may take; see
    // treeBudget().
    qint64 treeBytes = treeBudget();

    // Half of the memory the program may use: the physical memory, or its
    // address-space limit when that is lower.
    static qint64 treeBudget();
};
