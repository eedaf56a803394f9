#include "formats/XmlDocumentReader.h"

#include "formats/XmlDocument.h"

#include <QStringDecoder>

#include <expat.h>

#include <climits>
#include <cstring>
#include <new>

namespace {

// Measured costs of the tree and of the document read from it, with room for
// the growth of their arrays: an element with its node and name, an attribute
// with its record, and per byte of the text the tree's UTF-8 copy and the
// sections' UTF-16 text made from it.
constexpr qint64 kElementCost = 96;
constexpr qint64 kAttributeCost = 48;
constexpr qint64 kCostPerByte = 4;

QString fromUtf8(const XML_Char* text)
{
    return QString::fromUtf8(text, qsizetype(std::strlen(text)));
}

// Single-byte encodings beyond the parser's own (UTF-8, UTF-16, ISO-8859-1
// and ASCII) through Qt's decoders, as files of older systems may declare
// them; an encoding of several bytes a character is refused.
int XMLCALL unknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    QStringDecoder decoder(name);
    if (!decoder.isValid())
        return XML_STATUS_ERROR;
    for (int byte = 0; byte < 256; ++byte) {
        QStringDecoder one(name);
        const char c = char(byte);
        const QString decoded = one.decode(QByteArrayView(&c, 1));
        const bool single =
            decoded.size() == 1 && !one.hasError() && decoded.at(0) != QChar::ReplacementCharacter;
        if (byte < 0x80 && (!single || decoded.at(0).unicode() != byte))
            return XML_STATUS_ERROR;
        info->map[byte] = single ? decoded.at(0).unicode() : -1;
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

} // namespace

struct XmlDocumentReaderState
{
    XmlDocument& document;
    const XmlLimits limits;
    XML_Parser parser = nullptr;
    XmlElement current; // the open element; null outside the root
    int depth = 0;
    bool inCData = false;
    qint64 fed = 0;
    qint64 expected = 0;
    qint64 elements = 0;
    qint64 attributes = 0;
    bool failed = false;
    XmlDocumentReader::Error error;

    XmlDocumentReaderState(XmlDocument& into, const XmlLimits& given)
        : document(into), limits(given), parser(XML_ParserCreate(nullptr))
    {
        document = XmlDocument();
        if (!parser)
            throw std::bad_alloc();
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &started, &ended);
        XML_SetCharacterDataHandler(parser, &characters);
        XML_SetCdataSectionHandler(parser, &cdataStarted, &cdataEnded);
        XML_SetCommentHandler(parser, &comment);
        XML_SetEntityDeclHandler(parser, &entityDeclared);
        XML_SetUnknownEncodingHandler(parser, &unknownEncoding, nullptr);
    }
    ~XmlDocumentReaderState() { XML_ParserFree(parser); }

    static XmlDocumentReaderState& of(void* data)
    {
        return *static_cast<XmlDocumentReaderState*>(data);
    }

    qint64 estimate() const
    {
        return elements * kElementCost + attributes * kAttributeCost +
               qMax(fed, expected) * kCostPerByte;
    }

    // Stops reading with the reason; the node is the open element unless given.
    void refuse(const QString& message, const QString& node, bool outOfMemory = false)
    {
        if (failed)
            return;
        failed = true;
        error.line = qint64(XML_GetCurrentLineNumber(parser));
        error.node = node;
        error.message = message;
        error.outOfMemory = outOfMemory;
        XML_StopParser(parser, XML_FALSE);
    }

    void refuseMemory()
    {
        // What the whole text would take, at the rate read so far.
        const qint64 whole = fed > 0 && expected > fed ? estimate() * (expected / fed) : estimate();
        refuse(QStringLiteral("Opening it would need about %1 MB of memory.").arg(whole >> 20),
               current.nodeName(), true);
    }

    bool withinMemory()
    {
        if (estimate() <= limits.treeBytes)
            return true;
        refuseMemory();
        return false;
    }

    // Runs a step of the tree's building; memory running out stops reading.
    template <typename Step> void guarded(Step step)
    {
        if (failed)
            return;
        try {
            step();
        } catch (const std::bad_alloc&) {
            refuse(QString(), current.nodeName(), true);
        }
    }

    bool acceptElement(const XML_Char* name, const XML_Char** attributeList)
    {
        if (++depth > XmlDocumentReader::maxDepth) {
            refuse(QStringLiteral("Elements nested too deeply."), current.nodeName());
            return false;
        }
        if (std::strlen(name) > size_t(limits.nameLength)) {
            refuse(QStringLiteral("An element name is longer than %1 characters.")
                       .arg(limits.nameLength),
                   current.nodeName());
            return false;
        }
        const qint64 maxElements =
            limits.minimumElements + fed / qMax<qint64>(1, limits.bytesPerElement);
        if (++elements > maxElements) {
            refuse(QStringLiteral("The document has more elements than its size allows (%1).")
                       .arg(maxElements),
                   fromUtf8(name));
            return false;
        }
        int count = 0;
        for (const XML_Char** at = attributeList; *at; at += 2) {
            if (++count > limits.attributesPerElement) {
                refuse(QStringLiteral("An element has more than %1 attributes.")
                           .arg(limits.attributesPerElement),
                       fromUtf8(name));
                return false;
            }
            if (std::strlen(*at) > size_t(limits.nameLength)) {
                refuse(QStringLiteral("An attribute name is longer than %1 characters.")
                           .arg(limits.nameLength),
                       fromUtf8(name));
                return false;
            }
        }
        attributes += count;
        return withinMemory();
    }

    static void XMLCALL started(void* data, const XML_Char* name, const XML_Char** attributeList)
    {
        XmlDocumentReaderState& state = of(data);
        state.guarded([&] {
            if (!state.acceptElement(name, attributeList))
                return;
            XmlElement element = state.document.createElementUtf8(name);
            // The parser has refused an element that repeats an attribute.
            for (const XML_Char** at = attributeList; *at; at += 2)
                element.appendAttributeUtf8(at[0], at[1]);
            if (state.current.isNull())
                state.document.appendChild(element);
            else
                state.current.appendChild(element);
            state.current = element;
        });
    }

    static void XMLCALL ended(void* data, const XML_Char*)
    {
        XmlDocumentReaderState& state = of(data);
        if (state.failed)
            return;
        --state.depth;
        state.current = state.depth > 0 ? state.current.parentNode().toElement() : XmlElement();
    }

    static void XMLCALL characters(void* data, const XML_Char* text, int length)
    {
        XmlDocumentReaderState& state = of(data);
        if (state.current.isNull())
            return; // whitespace between the prolog and the root
        state.guarded(
            [&] { state.current.appendText(QByteArrayView(text, length), state.inCData); });
    }

    static void XMLCALL cdataStarted(void* data) { of(data).inCData = true; }
    static void XMLCALL cdataEnded(void* data) { of(data).inCData = false; }

    static void XMLCALL comment(void* data, const XML_Char* text)
    {
        XmlDocumentReaderState& state = of(data);
        if (state.current.isNull())
            return;
        state.guarded(
            [&] { state.current.appendChild(state.document.createComment(fromUtf8(text))); });
    }

    // An entity may stand for any number of elements and attributes; the
    // documents declare none.
    static void XMLCALL entityDeclared(void* data, const XML_Char*, int, const XML_Char*, int,
                                       const XML_Char*, const XML_Char*, const XML_Char*,
                                       const XML_Char*)
    {
        of(data).refuse(QStringLiteral("The document declares entities of its own."), QString());
    }

    // Room in the parser's buffer, once the whole text is known to fit.
    char* buffer(qsizetype bytes)
    {
        if (failed || !withinMemory())
            return nullptr;
        // Asked for a byte at least: the parser has no buffer to answer for none.
        void* room = bytes < INT_MAX ? XML_GetBuffer(parser, int(bytes) + 1) : nullptr;
        if (!room)
            refuse(QString(), current.nodeName(), true);
        return static_cast<char*>(room);
    }

    bool feed(QByteArrayView text, bool last)
    {
        return parse(text.size(), [&] {
            return XML_Parse(parser, text.data(), int(text.size()), last ? XML_TRUE : XML_FALSE);
        });
    }

    bool parseBuffer(qsizetype bytes, bool last)
    {
        return parse(bytes, [&] {
            return XML_ParseBuffer(parser, int(bytes), last ? XML_TRUE : XML_FALSE);
        });
    }

    template <typename Parse> bool parse(qint64 bytes, Parse parseBytes)
    {
        if (failed)
            return false;
        fed += bytes;
        if (withinMemory()) {
            const XML_Status status = parseBytes();
            if (status == XML_STATUS_ERROR && !failed) {
                const XML_Error code = XML_GetErrorCode(parser);
                refuse(QString::fromUtf8(XML_ErrorString(code)), current.nodeName(),
                       code == XML_ERROR_NO_MEMORY);
            }
        }
        if (failed)
            document = XmlDocument();
        return !failed;
    }
};

XmlDocumentReader::XmlDocumentReader(XmlDocument& document, const XmlLimits& limits)
    : m_state(std::make_unique<XmlDocumentReaderState>(document, limits))
{
}

XmlDocumentReader::~XmlDocumentReader() = default;

void XmlDocumentReader::expectBytes(qint64 total)
{
    m_state->expected = total;
    // The texts are at most the whole text; a text too large is refused unread.
    if (total * kCostPerByte <= m_state->limits.treeBytes)
        m_state->document.reserveText(total);
}

bool XmlDocumentReader::feed(QByteArrayView text, bool last)
{
    // The parser takes at most INT_MAX bytes at a time.
    constexpr qsizetype piece = qsizetype(1) << 30;
    while (text.size() > piece) {
        if (!m_state->feed(text.first(piece), false))
            return false;
        text = text.sliced(piece);
    }
    return m_state->feed(text, last);
}

char* XmlDocumentReader::buffer(qsizetype bytes)
{
    return m_state->buffer(bytes);
}

bool XmlDocumentReader::parseBuffer(qsizetype bytes, bool last)
{
    return m_state->parseBuffer(bytes, last);
}

const XmlDocumentReader::Error& XmlDocumentReader::error() const
{
    return m_state->error;
}

bool XmlDocumentReader::parse(QByteArrayView text, XmlDocument& document, Error& error,
                              const XmlLimits& limits)
{
    try {
        XmlDocumentReader reader(document, limits);
        reader.expectBytes(text.size());
        if (reader.feed(text, true))
            return true;
        error = reader.error();
    } catch (const std::bad_alloc&) {
        error = Error();
        error.outOfMemory = true;
    }
    document = XmlDocument();
    return false;
}
