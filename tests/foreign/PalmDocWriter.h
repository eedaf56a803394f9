#pragma once

#include <QByteArray>
#include <QList>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>

// Builds Palm DOC e-texts from the published layout, for the tests: a
// database header, the record list, record 0 and the text records.
namespace PalmDocWriter {

inline void put16(QByteArray& out, quint32 value)
{
    out.append(char(value >> 8)).append(char(value));
}

inline void put32(QByteArray& out, quint32 value)
{
    put16(out, value >> 16);
    put16(out, value & 0xFFFF);
}

// PalmDOC compression: back-references of 3 to 10 bytes within 2047 bytes,
// a space joined to the letter after it, and escaped literal runs.
inline QByteArray compress(const QByteArray& text)
{
    QByteArray out;
    qsizetype i = 0;
    while (i < text.size()) {
        int bestLength = 0;
        qsizetype bestDistance = 0;
        for (qsizetype d = 1; d <= qMin<qsizetype>(i, 2047); ++d) {
            int length = 0;
            while (length < 10 && i + length < text.size() &&
                   text.at(i + length) == text.at(i - d + length))
                ++length;
            if (length > bestLength) {
                bestLength = length;
                bestDistance = d;
            }
        }
        const uchar c = uchar(text.at(i));
        if (bestLength >= 3) {
            put16(out, 0x8000 | quint32(bestDistance) << 3 | quint32(bestLength - 3));
            i += bestLength;
        } else if (c == ' ' && i + 1 < text.size() && uchar(text.at(i + 1)) >= 0x40 &&
                   uchar(text.at(i + 1)) <= 0x7F) {
            out.append(char(uchar(text.at(i + 1)) ^ 0x80));
            i += 2;
        } else if (c == 0 || (c >= 0x09 && c <= 0x7F)) {
            out.append(char(c));
            ++i;
        } else {
            out.append(char(1)).append(char(c));
            ++i;
        }
    }
    return out;
}

struct Options
{
    QByteArray type = "TEXt";
    int compression = 2;
    int recordSize = 4096;
    QList<QByteArray> extraRecords; // after the text records, e.g. bookmarks
};

// The database for a text, cut into records of recordSize bytes.
inline QByteArray build(const QByteArray& text, const Options& options = Options())
{
    QList<QByteArray> records;
    for (qsizetype at = 0; at < text.size(); at += options.recordSize) {
        const QByteArray chunk = text.mid(at, options.recordSize);
        records.append(options.compression == 2 ? compress(chunk) : chunk);
    }
    QByteArray record0;
    put16(record0, quint32(options.compression));
    put16(record0, 0);
    put32(record0, quint32(text.size()));
    put16(record0, quint32(records.size()));
    put16(record0, quint32(options.recordSize));
    put32(record0, 0);
    records.prepend(record0);
    records.append(options.extraRecords);

    QByteArray out("Test e-text");
    out.resize(32, '\0');
    for (int i = 0; i < 7; ++i)
        put32(out, 0); // attributes, version, dates, modification number, info blocks
    out.append(options.type.leftJustified(4, ' ', true));
    out.append("REAd");
    put32(out, 0);
    put32(out, 0);
    put16(out, quint32(records.size()));
    quint32 offset = quint32(out.size() + records.size() * 8 + 2);
    for (int i = 0; i < records.size(); ++i) {
        put32(out, offset);
        put32(out, quint32(i));
        offset += quint32(records.at(i).size());
    }
    put16(out, 0);
    for (const QByteArray& record : records)
        out.append(record);
    return out;
}

// What a reader that converts the whole text at once makes of it: line ends
// made CR, then ASCII as it is, UTF-8 when it is valid (a sequence cut off at
// the end is not), else the Windows code page.
inline QString converted(QByteArray bytes)
{
    bytes.replace("\r\n", "\r");
    bytes.replace('\n', '\r');
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QStringDecoder("windows-1252").decode(bytes) : text;
}

} // namespace PalmDocWriter
