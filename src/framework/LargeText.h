#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Texts of several megabytes, as imports read them: their buffers are written
// from end to end at once, and their decoding is spread over the cores.
namespace LargeText {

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
