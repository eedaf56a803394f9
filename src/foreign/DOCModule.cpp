#include "foreign/DOCModule.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <sys/mman.h>
#include <unistd.h>

namespace DOCModule {

namespace {

constexpr qsizetype kHeaderSize = 78;
constexpr qsizetype kTypeOffset = 60;
constexpr qsizetype kCountOffset = 76;
constexpr qsizetype kEntrySize = 8;

quint32 be16(const QByteArray& data, qsizetype at)
{
    return quint32(uchar(data.at(at))) << 8 | uchar(data.at(at + 1));
}

quint32 be32(const QByteArray& data, qsizetype at)
{
    return be16(data, at) << 16 | be16(data, at + 2);
}

// The most one compressed byte can become: a two-byte reference to ten.
constexpr qsizetype kLongestReference = 10;
constexpr qsizetype kMostExpansion = kLongestReference / 2;

// Undoes the compression of n bytes into out, which has room for
// kMostExpansion bytes per input byte; answers the number of bytes written.
qsizetype decompressInto(const char* record, qsizetype n, char* out)
{
    qsizetype written = 0;
    qsizetype i = 0;
    while (i < n) {
        const uchar c = uchar(record[i++]);
        if (c == 0 || (c >= 0x09 && c <= 0x7F)) {
            out[written++] = char(c);
        } else if (c <= 0x08) {
            const qsizetype count = qMin<qsizetype>(c, n - i);
            std::memcpy(out + written, record + i, size_t(count));
            written += count;
            i += count;
        } else if (c <= 0xBF) {
            if (i >= n)
                break;
            const quint32 value = quint32(c) << 8 | uchar(record[i++]);
            const qsizetype distance = (value >> 3) & 0x7FF;
            const int length = int(value & 7) + 3;
            // A reference before the start of the record's text is damage.
            if (distance == 0 || distance > written)
                continue;
            if (distance >= kLongestReference) {
                // Apart from what it writes: copied at once, the most a
                // reference writes, which out always has room for.
                std::memcpy(out + written, out + written - distance, kLongestReference);
                written += length;
                continue;
            }
            // Byte by byte: a reference may repeat what it is writing.
            for (int k = 0; k < length; ++k, ++written)
                out[written] = out[written - distance];
        } else {
            out[written++] = ' ';
            out[written++] = char(c ^ 0x80);
        }
    }
    return written;
}

// Makes every line end a CR in place (CR LF, LF and CR alike).
void normaliseLineEnds(QByteArray& bytes)
{
    char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    char* out = begin;
    char previous = 0;
    for (const char* in = begin; in != end; ++in) {
        const char c = *in;
        if (c != '\n')
            *out++ = c;
        else if (previous != '\r')
            *out++ = '\r';
        previous = c;
    }
    bytes.truncate(out - begin);
}

// The characters of a single-byte code page, one for each byte; empty when
// its decoder does not give exactly one for each.
std::optional<std::array<char16_t, 256>> codePageTable(const char* name)
{
    QByteArray bytes(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    QStringDecoder decoder(name, QStringDecoder::Flag::Stateless);
    const QString characters = decoder.decode(bytes);
    if (decoder.hasError() || characters.size() != 256)
        return std::nullopt;
    std::array<char16_t, 256> table;
    std::copy(characters.utf16(), characters.utf16() + 256, table.begin());
    return table;
}

constexpr qsizetype kBlock = 16;

// Most of a text is plain ASCII, which is taken a block at a time.
#ifdef __SSE2__
// The bytes of a block with the top bit set, one bit each.
int highBytes(const uchar* bytes)
{
    return _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
}

// Widens a block of ASCII without a line feed into out, each byte its own
// character; answers false, writing nothing, for any other block.
bool widenPlainBlock(const uchar* bytes, char16_t* out)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i lineFeeds = _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'));
    if (_mm_movemask_epi8(_mm_or_si128(block, lineFeeds)) != 0)
        return false;
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(block, zero));
    return true;
}
#else
int highBytes(const uchar* bytes)
{
    int high = 0;
    for (qsizetype k = 0; k < kBlock; ++k)
        high |= bytes[k] & 0x80;
    return high;
}

bool widenPlainBlock(const uchar* bytes, char16_t* out)
{
    if (highBytes(bytes) != 0 || std::memchr(bytes, '\n', kBlock))
        return false;
    std::copy(bytes, bytes + kBlock, out);
    return true;
}
#endif

// Appends the bytes as the code page's characters, every line end made a CR
// (CR LF, LF and CR alike); previous is the byte before them.
void appendLines(QString& text, const char* bytes, qsizetype n,
                 const std::array<char16_t, 256>& table, uchar& previous)
{
    const qsizetype at = text.size();
    text.resize(at + n);
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data()) + at;
    char16_t* out = begin;
    const auto* in = reinterpret_cast<const uchar*>(bytes);
    const uchar* const end = in + n;
    while (in != end) {
        if (end - in >= kBlock && widenPlainBlock(in, out)) {
            out += kBlock;
            in += kBlock;
            previous = in[-1];
            continue;
        }
        const uchar b = *in++;
        if (b != '\n')
            *out++ = table[b];
        else if (previous != '\r')
            *out++ = u'\r';
        previous = b;
    }
    text.truncate(at + (out - begin));
}

// Follows a text piece by piece: whether its bytes are all ASCII, and whether
// they are well-formed UTF-8 as isUtf8 has it. It stops looking at the first
// byte that is no UTF-8, as a Latin 1 text's first accented letter is.
class Utf8Check
{
public:
    void feed(const char* bytes, qsizetype n)
    {
        const auto* p = reinterpret_cast<const uchar*>(bytes);
        qsizetype k = 0;
        while (k < n && m_wellFormed) {
            if (m_needed == 0 && n - k >= kBlock && highBytes(p + k) == 0)
                k += kBlock;
            else
                take(p[k++]);
        }
    }
    bool ascii() const { return m_ascii; }
    bool wellFormed() const { return m_wellFormed && m_needed == 0; }

private:
    void take(uchar c)
    {
        if (m_needed > 0) {
            m_wellFormed = c >= m_low && c <= m_high;
            m_low = 0x80;
            m_high = 0xBF;
            --m_needed;
            return;
        }
        if (c < 0x80)
            return;
        m_ascii = false;
        // Overlong forms, surrogates and code points beyond U+10FFFF narrow
        // the second byte.
        if (c >= 0xC2 && c <= 0xDF) {
            m_needed = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            m_needed = 2;
            m_low = c == 0xE0 ? 0xA0 : 0x80;
            m_high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            m_needed = 3;
            m_low = c == 0xF0 ? 0x90 : 0x80;
            m_high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            m_wellFormed = false;
        }
    }

    bool m_ascii = true;
    bool m_wellFormed = true;
    int m_needed = 0;
    uchar m_low = 0x80;
    uchar m_high = 0xBF;
};

// Whether the bytes are well-formed UTF-8; a Latin 1 text fails at its first
// accented letter, so the test costs it next to nothing.
bool isUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const uchar* const end = p + bytes.size();
    const auto continuation = [&](qsizetype k) { return p + k < end && (p[k] & 0xC0) == 0x80; };
    while (p < end) {
        const uchar c = *p;
        qsizetype length = 0;
        if (c < 0x80)
            length = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            length = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            length = 4;
        else
            return false;
        for (qsizetype k = 1; k < length; ++k) {
            if (!continuation(k))
                return false;
        }
        // Overlong forms, surrogates and code points beyond U+10FFFF.
        if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F) ||
            (c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] > 0x8F))
            return false;
        p += length;
    }
    return true;
}

// The whole text at once: UTF-8 when it is well-formed, else the Windows
// code page, every line end made a CR.
QString decodeWhole(QByteArray& bytes)
{
    normaliseLineEnds(bytes);
    if (isUtf8(bytes)) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return QStringDecoder("windows-1252").decode(bytes);
}

// A long text's buffer is written from end to end at once: in huge pages the
// kernel supplies and frees it with a few faults rather than one a page.
void adviseHugePages(void* buffer, qsizetype size)
{
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr first = (quintptr(buffer) + page - 1) & ~(page - 1);
    const quintptr last = (quintptr(buffer) + quintptr(size)) & ~(page - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// Where the text records are and how they are stored.
struct TextRecords
{
    QList<qsizetype> offsets; // of every record, and the end of the data
    quint32 compression = 0;  // 1 plain, 2 PalmDOC
    quint32 count = 0;
    qsizetype declaredLength = 0;
};

std::optional<TextRecords> textRecords(const QByteArray& data)
{
    if (!isTextDatabase(data))
        return std::nullopt;
    const quint32 records = be16(data, kCountOffset);
    if (records < 2 || kHeaderSize + qsizetype(records) * kEntrySize > data.size())
        return std::nullopt;

    TextRecords text;
    QList<qsizetype>& offsets = text.offsets;
    offsets.reserve(records + 1);
    for (quint32 i = 0; i < records; ++i) {
        const qsizetype offset = be32(data, kHeaderSize + i * kEntrySize);
        if (offset < kHeaderSize + qsizetype(records) * kEntrySize || offset > data.size() ||
            (!offsets.isEmpty() && offset < offsets.last()))
            return std::nullopt;
        offsets.append(offset);
    }
    offsets.append(data.size());

    // Record 0: compression, the length of the text and the number of text
    // records.
    if (offsets.at(1) - offsets.at(0) < 10)
        return std::nullopt;
    text.compression = be16(data, offsets.at(0));
    if (text.compression != 1 && text.compression != 2)
        return std::nullopt;
    text.declaredLength = be32(data, offsets.at(0) + 4);
    text.count = qMin(be16(data, offsets.at(0) + 8), records - 1);
    return text;
}

// Hands each text record's bytes, decompressed when need be, to take; the
// scratch record is reused.
template <typename Take>
void eachTextRecord(const QByteArray& data, const TextRecords& text, Take take)
{
    QByteArray scratch;
    for (quint32 i = 1; i <= text.count; ++i) {
        const char* record = data.constData() + text.offsets.at(i);
        const qsizetype size = text.offsets.at(i + 1) - text.offsets.at(i);
        if (text.compression == 1) {
            take(record, size);
            continue;
        }
        if (scratch.size() < size * kMostExpansion)
            scratch.resize(size * kMostExpansion);
        take(scratch.constData(), decompressInto(record, size, scratch.data()));
    }
}

} // namespace

bool isTextDatabase(const QByteArray& header)
{
    // The name field ends with a zero byte within its 32 bytes (or the two
    // attribute bytes after it), and the database type is "TEXt".
    return header.size() >= kHeaderSize && header.left(34).contains('\0') &&
           header.mid(kTypeOffset, 4) == "TEXt";
}

QByteArray decompress(const QByteArray& record)
{
    QByteArray out(record.size() * kMostExpansion, Qt::Uninitialized);
    out.truncate(decompressInto(record.constData(), record.size(), out.data()));
    return out;
}

// Converters copy the bytes of their source: Palm e-texts are in the Windows
// Latin 1 code page, newer ones often in UTF-8, which Latin 1 text with
// accented letters almost never is by chance. The text is read as the code
// page record by record, with an eye on whether it is UTF-8 instead, which
// it then is read again as.
QString readDocData(const QByteArray& data)
{
    const std::optional<TextRecords> text = textRecords(data);
    if (!text)
        return QString();
    // Sized from record 0, but never beyond what the records can hold.
    const qsizetype expansion = text->compression == 2 ? kMostExpansion : 1;
    const qsizetype room =
        qMin(text->declaredLength, (data.size() - text->offsets.at(1)) * expansion);

    static const auto windows = codePageTable("windows-1252");
    if (windows) {
        QString read;
        read.reserve(room);
        adviseHugePages(read.data(), room * qsizetype(sizeof(char16_t)));
        Utf8Check check;
        uchar previous = 0;
        eachTextRecord(data, *text, [&](const char* bytes, qsizetype n) {
            check.feed(bytes, n);
            appendLines(read, bytes, n, *windows, previous);
        });
        if (check.ascii() || !check.wellFormed())
            return read;
    }
    QByteArray bytes;
    bytes.reserve(room);
    eachTextRecord(data, *text,
                   [&bytes](const char* record, qsizetype n) { bytes.append(record, n); });
    return decodeWhole(bytes);
}

} // namespace DOCModule
