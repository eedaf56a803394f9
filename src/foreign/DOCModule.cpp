#include "foreign/DOCModule.h"

#include <QList>
#include <QStringDecoder>

#include <cstring>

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
constexpr qsizetype kMostExpansion = 5;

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

// Makes every line end a CR in place (CR LF, LF and CR alike); answers
// whether all bytes are ASCII.
bool normaliseLineEnds(QByteArray& bytes)
{
    char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    char* out = begin;
    char previous = 0;
    uchar high = 0;
    for (const char* in = begin; in != end; ++in) {
        const char c = *in;
        high |= uchar(c);
        if (c == '\n') {
            if (previous != '\r')
                *out++ = '\r';
        } else {
            *out++ = c;
        }
        previous = c;
    }
    bytes.truncate(out - begin);
    return high < 0x80;
}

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

// Converters copy the bytes of their source: Palm e-texts are in the Windows
// Latin 1 code page, newer ones often in UTF-8, which Latin 1 text with
// accented letters almost never is by chance.
QString decodeText(const QByteArray& bytes, bool ascii)
{
    if (ascii)
        return QString::fromLatin1(bytes);
    if (isUtf8(bytes)) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return QStringDecoder("windows-1252").decode(bytes);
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

QString readDocData(const QByteArray& data)
{
    if (!isTextDatabase(data))
        return QString();
    const quint32 records = be16(data, kCountOffset);
    if (records < 2 || kHeaderSize + qsizetype(records) * kEntrySize > data.size())
        return QString();

    QList<qsizetype> offsets;
    offsets.reserve(records + 1);
    for (quint32 i = 0; i < records; ++i) {
        const qsizetype offset = be32(data, kHeaderSize + i * kEntrySize);
        if (offset < kHeaderSize + qsizetype(records) * kEntrySize || offset > data.size() ||
            (!offsets.isEmpty() && offset < offsets.last()))
            return QString();
        offsets.append(offset);
    }
    offsets.append(data.size());

    // Record 0: compression (1 plain, 2 PalmDOC) and the number of text records.
    if (offsets.at(1) - offsets.at(0) < 10)
        return QString();
    const quint32 compression = be16(data, offsets.at(0));
    if (compression != 1 && compression != 2)
        return QString();
    const quint32 textRecords = qMin(be16(data, offsets.at(0) + 8), records - 1);

    // One buffer for the whole text, sized from record 0 but never beyond
    // what the records can hold, and one scratch record reused.
    const qsizetype declared = be32(data, offsets.at(0) + 4);
    const qsizetype expansion = compression == 2 ? kMostExpansion : 1;
    QByteArray bytes;
    bytes.reserve(qMin(declared, (data.size() - offsets.at(1)) * expansion));
    QByteArray scratch;
    for (quint32 i = 1; i <= textRecords; ++i) {
        const char* record = data.constData() + offsets.at(i);
        const qsizetype size = offsets.at(i + 1) - offsets.at(i);
        if (compression == 1) {
            bytes.append(record, size);
            continue;
        }
        if (scratch.size() < size * kMostExpansion)
            scratch.resize(size * kMostExpansion);
        bytes.append(scratch.constData(), decompressInto(record, size, scratch.data()));
    }
    const bool ascii = normaliseLineEnds(bytes);
    return decodeText(bytes, ascii);
}

} // namespace DOCModule
