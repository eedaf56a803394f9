/*
 * Turns file name bytes into text and back without loss, so a name that is not UTF-8 can still be
 * opened after a trip through QString. decode() tries Qt's strict decoder first and walks the
 * bytes by hand only when that fails, parking each stray byte as a lone low surrogate. encode(),
 * shown() and leftBytes() all recognise those surrogates through the same test, so the range and
 * the 0xDC00 offset must agree everywhere. The functions share no state and can be called in any
 * order.
 */
#include "framework/FileNames.h"

#include <QStringDecoder>

namespace FileNames {

namespace {

// Only bytes from 0x80 up can be invalid in UTF-8, so the kept range covers 0x80 to 0xFF on top of
// 0xDC00: byte 0xE9 is held as U+DCE9.
constexpr char16_t firstKeptByte = 0xDC80;
constexpr char16_t lastKeptByte = 0xDCFF;

// A kept byte is a low surrogate standing alone: the same unit after a high
// surrogate is the second half of a character.
bool isKeptByte(QStringView name, qsizetype i)
{
    const char16_t unit = name[i].unicode();
    return unit >= firstKeptByte && unit <= lastKeptByte &&
           (i == 0 || !QChar::isHighSurrogate(name[i - 1].unicode()));
}

bool isContinuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the start of bytes, with its
// code point; 0 when the first byte begins none (overlong forms, encoded
// surrogates and code points past U+10FFFF are no UTF-8).
int sequenceAt(QByteArrayView bytes, char32_t& codePoint)
{
    // The view must hold at least one byte, as the lead is read before any length check. codePoint
    // may be left half built when the result is 0, so it counts only with a nonzero length.
    const auto byte = [&bytes](qsizetype i) { return uchar(bytes[i]); };
    const uchar lead = byte(0);
    int length = 0;
    char32_t lowest = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    // Each continuation byte adds six bits: E2 82 AC starts as 0x2, grows to 0x82 and ends as
    // 0x20AC.
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(byte(i)))
            return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Some bad sequences pass the lead test and show only in the value: E0 80 80 gives 0, below
    // 0x800, and F4 90 80 80 gives 0x110000.
    if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(QByteArray& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The code point at i, and how many units it takes; a lone surrogate that
// keeps no byte stands for U+FFFD, as the toolkit writes it.
char32_t codePointAt(QStringView name, qsizetype i, int& units)
{
    const char16_t unit = name[i].unicode();
    units = 1;
    if (QChar::isHighSurrogate(unit) && i + 1 < name.size() &&
        QChar::isLowSurrogate(name[i + 1].unicode())) {
        units = 2;
        return QChar::surrogateToUcs4(unit, name[i + 1].unicode());
    }
    // The caller has to test for a kept byte first, otherwise it would be turned into U+FFFD here
    // and its value lost.
    if (QChar::isSurrogate(unit))
        return 0xFFFD;
    return unit;
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = strict.decode(bytes);
    if (!strict.hasError())
        return text;
    text.clear();
    text.reserve(bytes.size());
    while (!bytes.isEmpty()) {
        const uchar lead = uchar(bytes.front());
        char32_t codePoint = 0;
        // ASCII skips sequenceAt(), which returns 0 for it and would have it treated as a stray
        // byte.
        int length = lead < 0x80 ? 1 : sequenceAt(bytes, codePoint);
        if (lead < 0x80)
            text += QChar(lead);
        else if (length == 0)
            text += QChar(char16_t(0xDC00 + lead));
        else
            text += QString::fromUcs4(&codePoint, 1);
        // After a bad lead only one byte is consumed, so decoding picks up again at the very next
        // one. A cut-off E2 82 at the end becomes U+DCE2 and U+DC82.
        bytes = bytes.sliced(qMax(length, 1));
    }
    return text;
}

QByteArray encode(QStringView name)
{
    if (!hasRawBytes(name))
        return name.toUtf8();
    QByteArray bytes;
    // Three bytes per unit is the upper bound: a surrogate pair takes four bytes but counts as two
    // units.
    bytes.reserve(name.size() * 3);
    for (qsizetype i = 0; i < name.size();) {
        if (isKeptByte(name, i)) {
            bytes += char(name[i].unicode() - 0xDC00);
            ++i;
            continue;
        }
        int units = 1;
        appendUtf8(bytes, codePointAt(name, i, units));
        i += units;
    }
    return bytes;
}

bool hasRawBytes(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isKeptByte(name, i))
            return true;
    return false;
}

QString shown(QStringView name)
{
    QString text = name.toString();
    // One unit replaces one unit, so positions match in both strings; the test reads the untouched
    // name.
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isKeptByte(name, i))
            text[i] = QChar::ReplacementCharacter;
    return text;
}

QStringList arguments(int argc, char** argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << decode(QByteArrayView(argv[i]));
    return list;
}

// Sizes are counted as encode() would write them, so the two must change together. With a limit of
// 4, "aé€" adds 1 and 2 bytes, then stops because the 3 of the last character would make 6. A
// limit of 0 gives an empty string.
QString leftBytes(QStringView name, qsizetype limit)
{
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < name.size()) {
        int units = 1;
        qsizetype size = 1;
        if (!isKeptByte(name, i)) {
            const char32_t c = codePointAt(name, i, units);
            size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        }
        if (bytes + size > limit)
            break;
        bytes += size;
        i += units;
    }
    return name.first(i).toString();
}

} // namespace FileNames
