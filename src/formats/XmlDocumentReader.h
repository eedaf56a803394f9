#pragma once

#include "formats/XmlLimits.h"

#include <QByteArray>
#include <QString>

#include <memory>

class XmlDocument;
struct XmlDocumentReaderState;

// Builds a document tree from XML text handed over a piece at a time, so a
// document is read from its file in chunks and never held whole as text.
// Every text node is kept, whitespace-only ones included (a section text may
// be nothing but blanks or line ends), and CDATA sections as texts; texts go
// into the tree as the UTF-8 they are in the file. The tree is built without
// recursion, and what it holds is checked against the limits as it grows, so
// a hostile file can exhaust neither the stack nor the memory.
class XmlDocumentReader
{
public:
    struct Error
    {
        qint64 line = 0;
        QString node; // the element open where reading stopped
        QString message;
        bool outOfMemory = false; // the tree would not fit in memory
    };

    static constexpr int maxDepth = 64;

    // Reads into the document, which is emptied first.
    XmlDocumentReader(XmlDocument& document, const XmlLimits& limits = XmlLimits());
    ~XmlDocumentReader();
    XmlDocumentReader(const XmlDocumentReader&) = delete;
    XmlDocumentReader& operator=(const XmlDocumentReader&) = delete;

    // The size the whole text will have, when known: a text too large for
    // memory is refused before any of it is read.
    void expectBytes(qint64 total);
    // Parses the next piece; last says no more follows. False once the text
    // is refused or found malformed: error() says why, and the document is
    // emptied. Until the last piece the document holds what is read so far.
    bool feed(QByteArrayView text, bool last);
    // Room for the next piece in the parser's own buffer, so that a file read
    // straight into it is not copied there; parseBuffer() then parses the
    // bytes put into it. Null once the text is refused, for its size too.
    char* buffer(qsizetype bytes);
    bool parseBuffer(qsizetype bytes, bool last);
    const Error& error() const;

    // The whole text at once.
    static bool parse(QByteArrayView text, XmlDocument& document, Error& error,
                      const XmlLimits& limits = XmlLimits());

private:
    std::unique_ptr<XmlDocumentReaderState> m_state;
};
