// Checks the long-text UTF-8 decoder against one pass of Qt's decoder: the
// bytes are set in a long ASCII text, the cut between its two pieces falling
// where the first byte says within them.
#include "framework/LargeText.h"

#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    constexpr qsizetype kHalf = qsizetype(300) << 10;
    QByteArray text(2 * kHalf, 'a');
    const qsizetype into = data[0] % (bytes.size() + 1);
    text.replace(kHalf - into, bytes.size(), bytes);

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString once = utf8.decode(text);
    const std::optional<QString> decoded = LargeText::fromUtf8(text);
    if (decoded.has_value() == utf8.hasError() || (decoded && *decoded != once))
        std::abort();
    return 0;
}
