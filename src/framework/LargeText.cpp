#include "framework/LargeText.h"

#include "framework/ParallelWork.h"

#include <QList>
#include <QStringDecoder>

#include <atomic>
#include <numeric>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace LargeText {

namespace {

// Texts are decoded in pieces of at least this many bytes; a shorter one is
// not worth a thread.
constexpr qsizetype kPiece = qsizetype(1) << 18;
constexpr qsizetype kMostPieces = 16;

bool isContinuation(uchar c)
{
    return (c & 0xC0) == 0x80;
}

// The UTF-16 length of well-formed UTF-8 (no overlong forms, surrogates or
// code points beyond U+10FFFF, no sequence cut at either end); nothing for
// any other bytes.
std::optional<qsizetype> utf16Length(const uchar* p, const uchar* end)
{
    qsizetype units = 0;
    while (p < end) {
        if (end - p >= kBlock && isAsciiBlock(p)) {
            units += kBlock;
            p += kBlock;
            continue;
        }
        const uchar c = *p;
        if (c < 0x80) {
            ++units;
            ++p;
            continue;
        }
        const std::optional<Utf8Lead> lead = utf8Lead(c);
        if (!lead || end - p <= lead->following || p[1] < lead->low || p[1] > lead->high)
            return std::nullopt;
        for (int k = 2; k <= lead->following; ++k) {
            if (!isContinuation(p[k]))
                return std::nullopt;
        }
        units += lead->following == 3 ? 2 : 1; // beyond the BMP: a surrogate pair
        p += 1 + lead->following;
    }
    return units;
}

std::optional<QString> decodeInOnePass(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? std::nullopt : std::optional(std::move(text));
}

// Where the pieces start, and the end: even shares of the text, each moved
// on to the start of a character.
QList<qsizetype> pieceStarts(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype count = qMin(bytes.size() / kPiece, kMostPieces);
    QList<qsizetype> starts{0};
    for (qsizetype n = 1; n < count; ++n) {
        qsizetype at = n * (bytes.size() / count);
        while (at < bytes.size() && isContinuation(p[at]))
            ++at;
        if (at > starts.last() && at < bytes.size())
            starts.append(at);
    }
    starts.append(bytes.size());
    return starts;
}

bool startsWithByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF");
}

// Asks the kernel to back the whole pages of a buffer about to be written in
// full with huge pages.
void adviseHugePages(void* buffer, qsizetype size)
{
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr first = (quintptr(buffer) + page - 1) & ~(page - 1);
    const quintptr last = (quintptr(buffer) + quintptr(size)) & ~(page - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

} // namespace

std::optional<Utf8Lead> utf8Lead(uchar c)
{
    if (c >= 0xC2 && c <= 0xDF)
        return Utf8Lead{1};
    if (c >= 0xE0 && c <= 0xEF)
        return Utf8Lead{2, uchar(c == 0xE0 ? 0xA0 : 0x80), uchar(c == 0xED ? 0x9F : 0xBF)};
    if (c >= 0xF0 && c <= 0xF4)
        return Utf8Lead{3, uchar(c == 0xF0 ? 0x90 : 0x80), uchar(c == 0xF4 ? 0x8F : 0xBF)};
    return std::nullopt;
}

QString uninitialised(qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    adviseHugePages(text.data(), size * qsizetype(sizeof(char16_t)));
    return text;
}

// Each piece is measured, then decoded into its place in the text. Any doubt
// (bytes that are no UTF-8, a piece whose decoding differs from its measure)
// leaves the verdict to one pass over the whole, so the result is always the
// one-pass decoder's.
std::optional<QString> fromUtf8(QByteArrayView bytes)
{
    const QList<qsizetype> starts = pieceStarts(bytes);
    const qsizetype pieces = starts.size() - 1;
    if (pieces < 2)
        return decodeInOnePass(bytes);
    const auto piece = [&](qsizetype n) {
        return bytes.sliced(starts[n], starts[n + 1] - starts[n]);
    };

    std::vector<qsizetype> offsets(size_t(pieces) + 1, 0);
    std::atomic<bool> wellFormed = true;
    ParallelWork::run(pieces, [&](qsizetype n) {
        const auto* p = reinterpret_cast<const uchar*>(piece(n).data());
        const std::optional<qsizetype> units = utf16Length(p, p + piece(n).size());
        if (!units)
            wellFormed = false;
        offsets[size_t(n) + 1] = units.value_or(0);
    });
    if (!wellFormed)
        return decodeInOnePass(bytes);
    if (startsWithByteOrderMark(bytes))
        --offsets[1]; // the decoder drops it
    std::partial_sum(offsets.begin(), offsets.end(), offsets.begin());

    QString text = uninitialised(offsets.back());
    QChar* const out = text.data();
    ParallelWork::run(pieces, [&](qsizetype n) {
        // Only the text's first piece may begin with a mark to drop.
        const auto flags =
            n == 0 ? QStringDecoder::Flag::Stateless
                   : QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
        QStringDecoder utf8(QStringDecoder::Utf8, flags);
        const QChar* end = utf8.appendToBuffer(out + offsets[size_t(n)], piece(n));
        if (utf8.hasError() || end != out + offsets[size_t(n) + 1])
            wellFormed = false;
    });
    if (!wellFormed)
        return decodeInOnePass(bytes);
    return text;
}

} // namespace LargeText
