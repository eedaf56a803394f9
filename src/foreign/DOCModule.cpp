#include "foreign/DOCModule.h"

#include "framework/BoundedFile.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>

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

// Converters copy the bytes of their source: Palm e-texts are in the Windows
// Latin 1 code page, newer ones often in UTF-8, which Latin 1 text with
// accented letters almost never is by chance.
QString decodeText(const QByteArray& bytes)
{
    const bool ascii =
        std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
    if (!ascii) {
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
    QByteArray out;
    out.reserve(record.size() * 2);
    const qsizetype n = record.size();
    qsizetype i = 0;
    while (i < n) {
        const uchar c = uchar(record.at(i++));
        if (c == 0 || (c >= 0x09 && c <= 0x7F)) {
            out.append(char(c));
        } else if (c <= 0x08) {
            const qsizetype count = qMin<qsizetype>(c, n - i);
            out.append(record.constData() + i, count);
            i += count;
        } else if (c <= 0xBF) {
            if (i >= n)
                break;
            const quint32 value = quint32(c) << 8 | uchar(record.at(i++));
            const qsizetype distance = (value >> 3) & 0x7FF;
            const int length = int(value & 7) + 3;
            // A reference before the start of the record's text is damage.
            if (distance == 0 || distance > out.size())
                continue;
            for (int k = 0; k < length; ++k)
                out.append(out.at(out.size() - distance));
        } else {
            out.append(' ');
            out.append(char(c ^ 0x80));
        }
    }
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

    QByteArray bytes;
    for (quint32 i = 1; i <= textRecords; ++i) {
        const QByteArray record = data.mid(offsets.at(i), offsets.at(i + 1) - offsets.at(i));
        bytes += compression == 2 ? decompress(record) : record;
    }
    bytes.replace("\r\n", "\r");
    bytes.replace('\n', '\r');
    return decodeText(bytes);
}

QString readDocFile(const QString& path)
{
    // Look at the header before reading a file that may be large and no e-text.
    if (!isTextDatabase(BoundedFile::head(path, kHeaderSize).bytes))
        return QString();
    return readDocData(BoundedFile::read(path, BoundedFile::largestImport).bytes);
}

} // namespace DOCModule
