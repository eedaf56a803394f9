#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Texts of several megabytes, as imports read them: their buffers are written
// from end to end at once, and their decoding is spread over the cores.
namespace LargeText {

// Most of a text is plain ASCII, which is taken a block at a time.
inline constexpr qsizetype kBlock = 16;

// Whether a block of kBlock bytes is all ASCII.
inline bool isAsciiBlock(const uchar* bytes)
{
#ifdef __SSE2__
    return _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes))) == 0;
#else
    uchar high = 0;
    for (qsizetype k = 0; k < kBlock; ++k)
        high |= bytes[k];
    return high < 0x80;
#endif
}

// What a UTF-8 lead byte above 0x7F asks of the bytes after it: how many
// follow, and the range of the first of them, which rules out overlong forms,
// surrogates and code points beyond U+10FFFF; the rest are 0x80 to 0xBF.
struct Utf8Lead
{
    int following = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
};
// Nothing for a byte that begins no well-formed sequence.
std::optional<Utf8Lead> utf8Lead(uchar c);
// A string of size characters, none written yet, backed in huge pages: the
// kernel supplies and frees a long one with a few faults rather than one a
// page.
QString uninitialised(qsizetype size);
// The text of well-formed UTF-8, an initial byte-order mark dropped, as
// QStringDecoder reads it; nothing when the bytes are no well-formed UTF-8.
// A long text is decoded on several threads.
std::optional<QString> fromUtf8(QByteArrayView bytes);

} // namespace LargeText
