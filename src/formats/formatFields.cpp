#include "formats/formatFields.h"

#include "framework/TextSearch.h"

#include <QStringDecoder>
#include <QtEndian>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace formatFields {

double readNumber(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t'))
        ++at;
    const qsizetype start = at;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    const auto digitsFrom = [&text](qsizetype from) {
        while (from < text.size() && text[from] >= u'0' && text[from] <= u'9')
            ++from;
        return from;
    };
    const qsizetype whole = digitsFrom(at);
    qsizetype end = whole;
    bool anyDigit = whole > at;
    if (end < text.size() && text[end] == u'.') {
        const qsizetype fraction = digitsFrom(end + 1);
        anyDigit = anyDigit || fraction > end + 1;
        end = fraction;
    }
    if (!anyDigit)
        return 0;
    // A whole number of few digits, as files mostly hold, is exact in a double.
    if (end == whole && whole - at <= 15) {
        double number = 0;
        for (qsizetype i = at; i < whole; ++i)
            number = number * 10 + (text[i].unicode() - u'0');
        return text[start] == u'-' ? -number : number;
    }
    const double value = text.sliced(start, end - start).toDouble();
    return std::isfinite(value) ? value : 0;
}

qint32 readInt(QStringView text)
{
    return toInt32(readNumber(text));
}

qint32 toInt32(double number)
{
    if (!std::isfinite(number))
        return 0;
    const double value = std::round(number);
    if (value >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (value <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(value);
}

bool readFlag(QStringView text)
{
    return text.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
}

bool isBase64Flag(QStringView text)
{
    return readFlag(text) || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

QString toBase64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString toBase64Lines(const QString& text)
{
    const QString oneLine = toBase64(text);
    QString result;
    for (qsizetype at = 0; at < oneLine.size(); at += 76) {
        if (at > 0)
            result += QLatin1String("\r\n");
        result += oneLine.mid(at, 76);
    }
    return result;
}

QString fromBase64(QStringView text)
{
    return fromBase64Bytes(text.toLatin1());
}

namespace {

constexpr quint8 kNotBase64 = 0xFF;
constexpr quint32 kNotBase64Bits = 0x01000000;
constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<quint8, 256> base64Values()
{
    std::array<quint8, 256> values{};
    values.fill(kNotBase64);
    for (quint8 value = 0; value < 64; ++value)
        values[static_cast<unsigned char>(kBase64Digits[value])] = value;
    return values;
}

// What the character at place 0 to 3 of a group of four adds to the group's
// three bytes, the first byte lowest; kNotBase64Bits for no Base64 digit.
constexpr std::array<quint32, 256> base64Bits(int place)
{
    std::array<quint32, 256> bits{};
    bits.fill(kNotBase64Bits);
    for (quint32 v = 0; v < 64; ++v) {
        const quint32 group = v << (18 - 6 * place);
        bits[static_cast<unsigned char>(kBase64Digits[v])] =
            (group >> 16 & 0xFF) | (group >> 8 & 0xFF) << 8 | (group & 0xFF) << 16;
    }
    return bits;
}

// Base64 decoded as Qt's decoder does it, skipping every other character (the
// padding too), but whole groups of four at a time by table: a section's text
// is most of a document file, and Qt's decoder goes a bit at a time. A text
// can be decoded a block at a time: the bits of an unfinished group wait for
// the next block.
class Base64Decoder
{
public:
    // Decodes the block into out, which has room for the block's size / 4 * 3
    // + 4 bytes; answers the end of what it wrote.
    char* decode(QByteArrayView base64, char* out)
    {
        static constexpr std::array<quint8, 256> values = base64Values();
        static constexpr std::array<quint32, 256> bits0 = base64Bits(0), bits1 = base64Bits(1),
                                                  bits2 = base64Bits(2), bits3 = base64Bits(3);
        const auto* in = reinterpret_cast<const unsigned char*>(base64.data());
        const qsizetype size = base64.size();
        qsizetype at = 0;
        while (at < size) {
            while (m_count == 0 && at + 4 <= size) {
                const quint32 group =
                    bits0[in[at]] | bits1[in[at + 1]] | bits2[in[at + 2]] | bits3[in[at + 3]];
                if (group >= kNotBase64Bits)
                    break;
                qToLittleEndian(group, out); // the fourth byte is room for the next
                out += 3;
                at += 4;
            }
            if (at >= size)
                break;
            const quint32 value = values[in[at++]];
            if (value == kNotBase64)
                continue;
            m_pending = m_pending << 6 | value;
            m_count += 6;
            if (m_count >= 8) {
                m_count -= 8;
                *out++ = char(m_pending >> m_count);
                m_pending &= (1u << m_count) - 1;
            }
        }
        return out;
    }

private:
    quint32 m_pending = 0;
    int m_count = 0; // bits waiting in m_pending
};

// Where the UTF-8 may be cut so that no character is split: before the last
// byte of its last few that starts a character.
qsizetype utf8Cut(const char* begin, const char* end)
{
    for (const char* at = end; at > begin && end - at < 4;) {
        --at;
        if ((uchar(*at) & 0xC0) != 0x80)
            return at - begin;
    }
    return end - begin;
}

} // namespace

QString fromBase64Bytes(QByteArrayView base64)
{
    // Decoded a block at a time into the text itself: no copy of the whole
    // text in UTF-8 is made on the way. A UTF-8 character is never longer in
    // UTF-16, so the text's room is the bytes of a text of one block, and
    // the most bytes the Base64 can give for a longer one.
    constexpr qsizetype block = 48 * 1024;
    QString text(0, Qt::Uninitialized);
    QChar* written = nullptr;
    Base64Decoder base64Decoder;
    // Stateless with every block cut between characters: the same as one
    // decoding of the whole, which drops a byte order mark at the start only.
    QStringDecoder first(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QStringDecoder later(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    char bytes[block / 4 * 3 + 4 + 3];
    qsizetype carried = 0; // bytes of a character cut at the end of the last block
    for (qsizetype at = 0; at < base64.size(); at += block) {
        char* end = base64Decoder.decode(base64.sliced(at, qMin(block, base64.size() - at)),
                                         bytes + carried);
        const bool last = at + block >= base64.size();
        if (at == 0) {
            text = QString(last ? end - bytes : base64.size() / 4 * 3 + 3, Qt::Uninitialized);
            written = text.data();
        }
        const qsizetype cut = last ? end - bytes : utf8Cut(bytes, end);
        written = (at == 0 ? first : later).appendToBuffer(written, QByteArrayView(bytes, cut));
        carried = end - bytes - cut;
        std::memmove(bytes, bytes + cut, size_t(carried));
    }
    if (written)
        text.truncate(written - text.constData());
    return text;
}

QString toPaneLineEnds(QString text)
{
    // A replacement that finds nothing leaves the text as it is, without a copy.
    if (text.contains(QLatin1Char('\n'))) {
        replaceEvery(text, QStringLiteral("\r\n"), QStringLiteral("\r"), Qt::CaseSensitive);
        text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    }
    if (text.contains(QLatin1Char('&')))
        replaceEvery(text, QStringLiteral("&#013;"), QStringLiteral("\r"), Qt::CaseSensitive);
    return text;
}

QString sectionText(QByteArrayView utf8, bool base64)
{
    return toPaneLineEnds(base64 ? fromBase64Bytes(utf8) : QString::fromUtf8(utf8));
}

} // namespace formatFields
