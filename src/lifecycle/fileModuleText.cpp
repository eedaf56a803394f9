#include "lifecycle/fileModule.h"

#include <algorithm>
#include <cstring>

namespace fileModule {

namespace {

bool isBadXmlByte(char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    return code < 32 && code != 9 && code != 10 && code != 13;
}

// Whether any byte is bad, eight at a time: a clean text is only scanned,
// and a document file is large.
bool hasBadXmlByte(QByteArrayView text)
{
    constexpr quint64 ones = 0x0101010101010101ull;
    qsizetype at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        quint64 word;
        std::memcpy(&word, text.data() + at, 8);
        // Nonzero when some byte may be below 32; the bytes then decide.
        if (((word - 32 * ones) & ~word & 0x80 * ones) != 0 &&
            std::any_of(text.data() + at, text.data() + at + 8, isBadXmlByte))
            return true;
    }
    return std::any_of(text.data() + at, text.data() + text.size(), isBadXmlByte);
}

constexpr QByteArrayView entity("&#013;");

// Where the next "&#013;" starts at or after from, or -1. A document holds
// few "&", which a byte search finds faster than a search for the whole.
qsizetype nextEntity(const char* data, qsizetype size, qsizetype from)
{
    while (from < size) {
        const auto* hit =
            static_cast<const char*>(std::memchr(data + from, '&', size_t(size - from)));
        if (!hit)
            return -1;
        from = hit - data;
        if (QByteArrayView(hit, qMin(entity.size(), size - from)) == entity)
            return from;
        ++from;
    }
    return -1;
}

// Every "&#013;" made an end of line in place, what follows moved up once;
// answers the new size.
qsizetype replaceEntities(char* data, qsizetype size)
{
    qsizetype hit = nextEntity(data, size, 0);
    if (hit < 0)
        return size;
    qsizetype to = hit;
    qsizetype from = hit;
    while (hit >= 0) {
        std::memmove(data + to, data + from, size_t(hit - from));
        to += hit - from;
        data[to++] = endOfLine;
        from = hit + entity.size();
        hit = nextEntity(data, size, from); // only what lies behind "to" has moved
    }
    std::memmove(data + to, data + from, size_t(size - from));
    return to + size - from;
}

} // namespace

QByteArray stripBadXMLChars(const QByteArray& text)
{
    if (!hasBadXmlByte(text))
        return text;
    QByteArray result = text;
    result.removeIf(isBadXmlByte);
    return result;
}

QByteArray convertXML2Entity(const QByteArray& text)
{
    QByteArray result = text;
    result.truncate(replaceEntities(result.data(), result.size()));
    return result;
}

qsizetype cleanXMLText(char* text, qsizetype size)
{
    if (hasBadXmlByte(QByteArrayView(text, size)))
        size = std::remove_if(text, text + size, isBadXmlByte) - text;
    return replaceEntities(text, size);
}

} // namespace fileModule
