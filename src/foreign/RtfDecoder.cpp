/*
 * Turns single source bytes into Unicode text, with the codec chosen by encoding number. decode()
 * is the way in: it normalises the number, ends a half-read character when the encoding changes,
 * has select() find or build the CodePageDecoder, and then appends ASCII, a Mac extra, a
 * replacement character or the codec's output. The static functions translate between code pages,
 * RTF character sets and encoding numbers through kCodePages, with a plain offset for code pages
 * without a row. Decoders carry state, because a multi-byte character may arrive over several
 * calls; pending() and reset() let a caller see or end one.
 */
#include "foreign/RtfDecoder.h"

namespace {

// Bytes in which a Mac set differs from the codec it is read with: the
// double-byte sets add a few single bytes to the sets they build on, and
// Icelandic puts its letters in six places of Mac Roman.
enum Extras { NoExtras, MacJapanese, MacChineseTrad, MacChineseSimp, MacIcelandic };

// Both numbers of a row serve as search keys, and the first match wins: code page 950 stands under
// 1059 and 2563, so encodingOfCodePage(950) gives 1059, while codePageOf() leads from either
// number back to 950.
struct CodePage
{
    int encoding;
    int codePage;
    const char* codec; // nullptr: no codec on any system
    Extras extras;
    const char* name; // for the user, where a number alone says little
};

// Code pages whose encoding number or codec is not the rule's (the rule:
// kCodePageBase plus the code page, read by the codec "windows-N" or "cpN").
constexpr CodePage kCodePages[] = {
    {1045, 860, "IBM860", NoExtras, nullptr},
    {1047, 862, "IBM862", NoExtras, nullptr},
    {1048, 863, "IBM863", NoExtras, nullptr},
    {1049, 864, "IBM864", NoExtras, nullptr},
    {1050, 865, "IBM865", NoExtras, nullptr},
    {1051, 866, "IBM866", NoExtras, nullptr},
    {1053, 874, "windows-874", NoExtras, nullptr},
    {1056, 932, "Shift_JIS", NoExtras, nullptr},
    {1057, 936, "GBK", NoExtras, nullptr},
    {1058, 949, "windows-949", NoExtras, nullptr},
    {1059, 950, "Big5", NoExtras, nullptr},
    {2563, 950, "Big5", NoExtras, nullptr},
    {1280, 1252, "windows-1252", NoExtras, nullptr},
    {1281, 1250, "windows-1250", NoExtras, nullptr},
    {1282, 1251, "windows-1251", NoExtras, nullptr},
    {1283, 1253, "windows-1253", NoExtras, nullptr},
    {1284, 1254, "windows-1254", NoExtras, nullptr},
    {1285, 1255, "windows-1255", NoExtras, nullptr},
    {1286, 1256, "windows-1256", NoExtras, nullptr},
    {1287, 1257, "windows-1257", NoExtras, nullptr},
    {1288, 1258, "windows-1258", NoExtras, nullptr},
    {1296, 1361, "JOHAB", NoExtras, "Korean Johab"},
    {0, 10000, "macintosh", NoExtras, "Mac Roman"},
    {1, 10001, "Shift_JIS", MacJapanese, "Mac Japanese"},
    {2, 10002, "Big5", MacChineseTrad, "Mac Traditional Chinese"},
    {3, 10003, "EUC-KR", NoExtras, "Mac Korean"},
    {4, 10004, nullptr, NoExtras, "Mac Arabic"},
    {5, 10005, nullptr, NoExtras, "Mac Hebrew"},
    {6, 10006, "x-mac-greek", NoExtras, "Mac Greek"},
    {7, 10007, "x-mac-cyrillic", NoExtras, "Mac Cyrillic"},
    {25, 10008, "GB2312", MacChineseSimp, "Mac Simplified Chinese"},
    {38, 10010, nullptr, NoExtras, "Mac Romanian"},
    {152, 10017, "x-mac-cyrillic", NoExtras, "Mac Ukrainian"},
    {21, 10021, nullptr, NoExtras, "Mac Thai"},
    {29, 10029, "x-mac-centraleurroman", NoExtras, "Mac Central European"},
    {37, 10079, "macintosh", MacIcelandic, "Mac Icelandic"},
    {35, 10081, "x-mac-turkish", NoExtras, "Mac Turkish"},
    {36, 10082, nullptr, NoExtras, "Mac Croatian"},
    {RtfDecoder::kCodePageBase + 28591, 28591, "ISO-8859-1", NoExtras, nullptr},
    {RtfDecoder::kCodePageBase + 51932, 51932, "EUC-JP", NoExtras, nullptr},
    {RtfDecoder::kCodePageBase + 51936, 51936, "GB2312", NoExtras, nullptr},
    {RtfDecoder::kCodePageBase + 708, 708, "ISO-8859-6", NoExtras, nullptr},
};

// Gives nullptr for a number without a row, which callers take as the sign to apply the rule. The
// pointer leads into the constant table and stays valid.
const CodePage* byEncoding(int encoding)
{
    for (const CodePage& entry : kCodePages)
        if (entry.encoding == encoding)
            return &entry;
    return nullptr;
}

// A result of 0 means that the byte is not one of the six, and decode() goes on to the codec.
char16_t icelandicCharacter(int byte)
{
    switch (byte) {
    case 0xA0:
        return u'\u00DD';
    case 0xDC:
        return u'\u00D0';
    case 0xDD:
        return u'\u00F0';
    case 0xDE:
        return u'\u00DE';
    case 0xDF:
        return u'\u00FE';
    case 0xE0:
        return u'\u00FD';
    default:
        return 0;
    }
}

char16_t extraCharacter(int extras, int byte)
{
    if (extras == MacIcelandic)
        return icelandicCharacter(byte);
    // The double-byte sets share these extras except for 0x80, which is a u with diaeresis in the
    // simplified Chinese set and a backslash in the other two.
    switch (byte) {
    case 0x80:
        return extras == MacChineseSimp ? u'\u00FC' : u'\\';
    case 0xA0:
        return u'\u00A0';
    case 0xFD:
        return u'\u00A9';
    case 0xFE:
        return u'\u2122';
    case 0xFF:
        return u'\u2026';
    default:
        return 0;
    }
}

// Encodings met in one stream are few; a stream naming ever new ones does
// not keep a decoder for each.
constexpr std::size_t kDecodersKept = 32;
// Bounds the list behind undecodable(). Bytes of further code pages still become replacement
// characters, but those code pages are not listed.
constexpr qsizetype kUndecodableKept = 8;

} // namespace

int RtfDecoder::encodingOfCodePage(int codePage)
{
    // Code pages are numbered below 65536; a larger number names none.
    if (codePage <= 0 || codePage > 0xFFFF)
        return -1;
    // The table goes first, since its numbers depart from the rule: 1252 gives 1280 here, while
    // 437 has no row and gives 65536 + 437 = 65973.
    for (const CodePage& entry : kCodePages)
        if (entry.codePage == codePage)
            return entry.encoding;
    return kCodePageBase + codePage;
}

int RtfDecoder::codePageOf(int encoding)
{
    // Zero and negative numbers count as Mac Roman, as they do in decode(). A number without a row
    // loses the base again: 65973 gives 437.
    if (const CodePage* entry = byEncoding(encoding <= kMacRoman ? kMacRoman : encoding))
        return entry->codePage;
    return encoding - kCodePageBase;
}

int RtfDecoder::encodingOfCharset(int charset)
{
    // RTF character sets name the Windows or Mac code page of the font's text.
    switch (charset) {
    case 0:
        return kWindowsLatin1;
    case 77:
        return kMacRoman;
    case 78:
        return encodingOfCodePage(10001);
    case 79:
        return encodingOfCodePage(10003);
    case 80:
        return encodingOfCodePage(10008);
    case 81:
        return encodingOfCodePage(10002);
    case 82:
    case 130:
        return encodingOfCodePage(1361);
    case 83:
        return encodingOfCodePage(10005);
    case 84:
        return encodingOfCodePage(10004);
    case 85:
        return encodingOfCodePage(10006);
    case 86:
        return encodingOfCodePage(10081);
    case 87:
        return encodingOfCodePage(10021);
    case 88:
        return encodingOfCodePage(10029);
    case 89:
        return encodingOfCodePage(10007);
    case 128:
        return encodingOfCodePage(932);
    case 129:
        return encodingOfCodePage(949);
    case 134:
        return encodingOfCodePage(936);
    case 136:
        // Given directly, because encodingOfCodePage(950) would return 1059. Both rows lead to the
        // same codec.
        return 2563; // Big5
    case 161:
        return encodingOfCodePage(1253);
    case 162:
        return encodingOfCodePage(1254);
    case 163:
        return encodingOfCodePage(1258);
    case 177:
    case 181:
        return encodingOfCodePage(1255);
    case 178:
    case 179:
    case 180:
        return encodingOfCodePage(1256);
    case 186:
        return encodingOfCodePage(1257);
    case 204:
        return encodingOfCodePage(1251);
    case 222:
        return encodingOfCodePage(874);
    case 238:
        return encodingOfCodePage(1250);
    case 254:
        return encodingOfCodePage(437);
    case 255:
        return encodingOfCodePage(850);
    default:
        return -1;
    }
}

QString RtfDecoder::describeCodePage(int codePage)
{
    const QString number = QStringLiteral("code page %1").arg(codePage);
    for (const CodePage& entry : kCodePages)
        if (entry.codePage == codePage && entry.name)
            return QString::fromLatin1(entry.name) + QStringLiteral(", ") + number;
    return number;
}

void RtfDecoder::select(int encoding)
{
    if (encoding == m_encoding)
        return;
    m_encoding = encoding;
    m_extras = NoExtras;
    // The size is checked before the look-up, so a full map is emptied even when it holds the
    // wanted decoder, which is then built again. m_decoder points into this map and is set again
    // below before its next use.
    if (m_decoders.size() >= kDecodersKept)
        m_decoders.clear();
    auto found = m_decoders.find(encoding);
    if (found == m_decoders.end()) {
        CodePageDecoder decoder;
        if (const CodePage* entry = byEncoding(encoding)) {
            if (entry->codec)
                decoder = CodePageDecoder(entry->codec);
        } else {
            // A code page without a row, such as 437, is tried as "windows-437" first and as
            // "cp437" when that name gives no valid decoder.
            const QByteArray codePage = QByteArray::number(codePageOf(encoding));
            decoder = CodePageDecoder("windows-" + codePage);
            if (!decoder.isValid())
                decoder = CodePageDecoder("cp" + codePage);
        }
        found = m_decoders.emplace(encoding, std::move(decoder)).first;
    }
    // A std::map leaves its elements in place when others are added, so this pointer holds until
    // the map is cleared.
    m_decoder = &found->second;
    if (const CodePage* entry = byEncoding(encoding))
        m_extras = entry->extras;
}

bool RtfDecoder::pending() const
{
    return m_decoder && m_decoder->hasPending();
}

void RtfDecoder::reset(QString& out)
{
    // There is no decoder before the first decode(), and then nothing can be waiting.
    if (m_decoder)
        out += m_decoder->reset();
}

void RtfDecoder::decode(int byte, int encoding, QString& out)
{
    encoding = encoding <= kMacRoman ? kMacRoman : encoding;
    // reset() works on the decoder still selected, so it has to run before select(). Otherwise the
    // bytes begun in the old encoding would stay in its decoder and turn up when that encoding is
    // chosen again.
    if (encoding != m_encoding)
        reset(out);
    select(encoding);
    // These shortcuts hold only between characters. The second byte of a Shift_JIS character may
    // be below 0x80, as in 0x83 0x41, and must reach the codec after the first.
    if (!m_decoder->hasPending()) {
        if (byte < 0x80) {
            out += QChar(byte);
            return;
        }
        if (const char16_t extra = m_extras ? extraCharacter(m_extras, byte) : 0) {
            out += QChar(extra);
            return;
        }
    }
    if (!m_decoder->isValid()) {
        // Every unreadable byte gives one replacement character, but its code page is noted just
        // once.
        const int codePage = codePageOf(encoding);
        if (!m_undecodable.contains(codePage) && m_undecodable.size() < kUndecodableKept)
            m_undecodable.append(codePage);
        out += QChar(QChar::ReplacementCharacter);
        return;
    }
    const char c = char(byte);
    out += m_decoder->decode(QByteArrayView(&c, 1));
}
