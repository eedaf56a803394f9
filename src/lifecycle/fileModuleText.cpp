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
    // Most texts hold no "&" at all, which a byte search finds fastest.
    if (!text.contains('&') || !text.contains("&#013;"))
        return text;
    QByteArray result = text;
    return result.replace("&#013;", QByteArray(1, endOfLine));
}

} // namespace fileModule
