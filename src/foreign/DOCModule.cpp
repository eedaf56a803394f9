#include "foreign/DOCModule.h"

#include "framework/LargeText.h"
#include "framework/ParallelWork.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

using LargeText::isAsciiBlock;
using LargeText::kBlock;

#ifdef __SSE2__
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
bool widenPlainBlock(const uchar* bytes, char16_t* out)
{
    if (!isAsciiBlock(bytes) || std::memchr(bytes, '\n', kBlock))
        return false;
    std::copy(bytes, bytes + kBlock, out);
    return true;
}
#endif

// Writes the bytes as the code page's characters from out on, every line
// end made a CR (CR LF, LF and CR alike); previous is the byte before them.
void widenLines(const QByteArray& bytes, const std::array<char16_t, 256>& table, uchar previous,
                char16_t* out)
{
    const auto* in = reinterpret_cast<const uchar*>(bytes.constData());
    const uchar* const end = in + bytes.size();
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
}

// Follows a text piece by piece: whether its bytes are well-formed UTF-8 (no
// overlong forms, surrogates or code points beyond U+10FFFF). It stops
// looking at the first byte that is no UTF-8, as a Latin 1 text's first
// accented letter is.
class Utf8Check
{
public:
    void feed(const char* bytes, qsizetype n)
    {
        const auto* p = reinterpret_cast<const uchar*>(bytes);
        qsizetype k = 0;
        while (k < n && m_wellFormed) {
            if (m_needed == 0 && n - k >= kBlock && isAsciiBlock(p + k))
                k += kBlock;
            else
                take(p[k++]);
        }
    }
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
        const std::optional<LargeText::Utf8Lead> lead = LargeText::utf8Lead(c);
        m_wellFormed = lead.has_value();
        if (lead) {
            m_needed = lead->following;
            m_low = lead->low;
            m_high = lead->high;
        }
    }

    bool m_wellFormed = true;
    int m_needed = 0;
    uchar m_low = 0x80;
    uchar m_high = 0xBF;
};

// The whole text at once, its line ends already CRs: UTF-8 when it is
// well-formed, else the Windows code page.
QString decodeWhole(const QByteArray& bytes)
{
    if (std::optional<QString> text = LargeText::fromUtf8(bytes))
        return std::move(*text);
    return QStringDecoder("windows-1252").decode(bytes);
}

// Where the text records are and how they are stored.
struct TextRecords
{
    QList<qsizetype> offsets; // of every record, and the end of the data
    quint32 compression = 0;  // 1 plain, 2 PalmDOC
    quint32 count = 0;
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

    // Record 0: compression, the length of the text (which the records
    // themselves tell) and the number of text records.
    if (offsets.at(1) - offsets.at(0) < 10)
        return std::nullopt;
    text.compression = be16(data, offsets.at(0));
    if (text.compression != 1 && text.compression != 2)
        return std::nullopt;
    text.count = qMin(be16(data, offsets.at(0) + 8), records - 1);
    return text;
}

// A run of text records, decompressed when need be, and what placing its
// characters in the text takes.
struct Stretch
{
    QByteArray bytes;              // the records' text, back to back
    bool ascii = true;             // no byte above 0x7F
    qsizetype joinedLineFeeds = 0; // line feeds after a CR, which ends the line alone
    qsizetype start = 0;           // where its text begins, every line end made a CR
    uchar previous = 0;            // the byte before it
};

// Long e-texts are read in stretches of at least this many records (about
// 4 KB of text each), each on a thread of its own: records are compressed
// each on its own.
constexpr quint32 kRecordsPerStretch = 16;
constexpr quint32 kMostStretches = 16;

// The text of records [first, last), plain records straight from data.
QByteArray recordsText(const QByteArray& data, const TextRecords& text, quint32 first, quint32 last)
{
    const qsizetype from = text.offsets.at(first);
    const qsizetype to = text.offsets.at(last);
    if (text.compression == 1)
        return QByteArray::fromRawData(data.constData() + from, to - from);
    QByteArray bytes((to - from) * kMostExpansion, Qt::Uninitialized);
    qsizetype written = 0;
    for (quint32 i = first; i < last; ++i) {
        const qsizetype at = text.offsets.at(i);
        written += decompressInto(data.constData() + at, text.offsets.at(i + 1) - at,
                                  bytes.data() + written);
    }
    bytes.truncate(written);
    return bytes;
}

// Notes what placing the stretch and choosing its encoding need to know.
void measure(Stretch& stretch)
{
    const auto* p = reinterpret_cast<const uchar*>(stretch.bytes.constData());
    const qsizetype n = stretch.bytes.size();
    uchar high = 0;
    qsizetype joined = 0;
    for (qsizetype i = 0; i < n; ++i) {
        high |= p[i];
        joined += i > 0 && p[i] == '\n' && p[i - 1] == '\r';
    }
    stretch.ascii = high < 0x80;
    stretch.joinedLineFeeds = joined;
}

// The text records read in stretches, on several threads for a long text.
QList<Stretch> readStretches(const QByteArray& data, const TextRecords& text)
{
    const quint32 count = qBound(1u, text.count / kRecordsPerStretch, kMostStretches);
    QList<Stretch> stretches(count);
    Stretch* const stretch = stretches.data();
    ParallelWork::run(count, [&](qsizetype n) {
        const auto first = quint32(1 + n * text.count / count);
        const auto last = quint32(1 + (n + 1) * text.count / count);
        stretch[n].bytes = recordsText(data, text, first, last);
        measure(stretch[n]);
    });
    return stretches;
}

// Places the stretches one after another, every line end made a CR;
// answers the length of the whole.
qsizetype place(QList<Stretch>& stretches)
{
    qsizetype at = 0;
    uchar before = 0;
    for (Stretch& stretch : stretches) {
        // A line feed after a CR that ends the stretch before joins it too.
        const bool joinsBefore = before == '\r' && stretch.bytes.startsWith('\n');
        stretch.start = at;
        stretch.previous = before;
        at += stretch.bytes.size() - stretch.joinedLineFeeds - joinsBefore;
        if (!stretch.bytes.isEmpty())
            before = uchar(stretch.bytes.back());
    }
    return at;
}

// The stretches as the code page's characters, each widened on a thread of
// its own into its place in the text.
QString widened(const QList<Stretch>& stretches, qsizetype length,
                const std::array<char16_t, 256>& table)
{
    QString text = LargeText::uninitialised(length);
    auto* const out = reinterpret_cast<char16_t*>(text.data());
    ParallelWork::run(stretches.size(), [&](qsizetype n) {
        const Stretch& stretch = stretches[n];
        widenLines(stretch.bytes, table, stretch.previous, out + stretch.start);
    });
    return text;
}

// Copies the bytes from out on, every line end made a CR; previous is the
// byte before them.
void copyLines(const QByteArray& bytes, uchar previous, char* out)
{
    const char* in = bytes.constData();
    const char* const end = in + bytes.size();
    while (in != end) {
        const auto* lineFeed = static_cast<const char*>(std::memchr(in, '\n', size_t(end - in)));
        const char* const runEnd = lineFeed ? lineFeed : end;
        std::memcpy(out, in, size_t(runEnd - in));
        out += runEnd - in;
        if (!lineFeed)
            break;
        if ((lineFeed > in ? uchar(lineFeed[-1]) : previous) != '\r')
            *out++ = '\r';
        in = lineFeed + 1;
        previous = '\n';
    }
}

// The stretches' bytes back to back, every line end made a CR, each copied
// on a thread of its own.
QByteArray joinedLines(const QList<Stretch>& stretches, qsizetype length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    ParallelWork::run(stretches.size(), [&](qsizetype n) {
        const Stretch& stretch = stretches[n];
        copyLines(stretch.bytes, stretch.previous, bytes.data() + stretch.start);
    });
    return bytes;
}

// Whether the stretches together are well-formed UTF-8 beyond ASCII.
bool isUtf8(const QList<Stretch>& stretches)
{
    if (std::all_of(stretches.cbegin(), stretches.cend(),
                    [](const Stretch& stretch) { return stretch.ascii; }))
        return false;
    Utf8Check check;
    for (const Stretch& stretch : stretches)
        check.feed(stretch.bytes.constData(), stretch.bytes.size());
    return check.wellFormed();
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
// accented letters almost never is by chance. The records are read first;
// their bytes then tell which of the two the text is read as.
QString readDocData(const QByteArray& data)
{
    const std::optional<TextRecords> text = textRecords(data);
    if (!text)
        return QString();
    QList<Stretch> stretches = readStretches(data, *text);
    const qsizetype length = place(stretches);
    static const auto windows = codePageTable("windows-1252");
    if (windows && !isUtf8(stretches))
        return widened(stretches, length, *windows);
    return decodeWhole(joinedLines(stretches, length));
}

} // namespace DOCModule
