#include "foreign/RtfDecoder.h"

namespace {

struct CodePage
{
    int codePage;
    int encoding;
    const char* codec;
};

// Windows and DOS code pages with their encoding numbers and codecs.
constexpr CodePage kCodePages[] = {
    {860, 1045, "IBM860"},        {862, 1047, "IBM862"},        {863, 1048, "IBM863"},
    {864, 1049, "IBM864"},        {865, 1050, "IBM865"},        {866, 1051, "IBM866"},
    {874, 1053, "windows-874"},   {932, 1056, "Shift_JIS"},     {936, 1057, "GBK"},
    {949, 1058, "windows-949"},   {950, 1059, "Big5"},          {1252, 1280, "windows-1252"},
    {1250, 1281, "windows-1250"}, {1251, 1282, "windows-1251"}, {1253, 1283, "windows-1253"},
    {1254, 1284, "windows-1254"}, {1255, 1285, "windows-1255"}, {1256, 1286, "windows-1256"},
    {1257, 1287, "windows-1257"}, {1258, 1288, "windows-1258"}, {1361, 1296, nullptr},
    {10000, 0, "macintosh"},
};

constexpr int kBig5 = 2563;

} // namespace

int RtfDecoder::encodingOfCodePage(int codePage)
{
    for (const CodePage& entry : kCodePages)
        if (entry.codePage == codePage)
            return entry.encoding;
    return -1;
}

int RtfDecoder::encodingOfCharset(int charset)
{
    // RTF character sets name the Windows code page of the font's text.
    switch (charset) {
    case 0:
        return kWindowsLatin1;
    case 77:
        return kMacRoman;
    case 128:
        return encodingOfCodePage(932);
    case 129:
        return encodingOfCodePage(949);
    case 134:
        return encodingOfCodePage(936);
    case 136:
        return kBig5;
    case 161:
        return encodingOfCodePage(1253);
    case 162:
        return encodingOfCodePage(1254);
    case 163:
        return encodingOfCodePage(1258);
    case 177:
        return encodingOfCodePage(1255);
    case 178:
        return encodingOfCodePage(1256);
    case 186:
        return encodingOfCodePage(1257);
    case 204:
        return encodingOfCodePage(1251);
    case 222:
        return encodingOfCodePage(874);
    case 238:
        return encodingOfCodePage(1250);
    default:
        return -1;
    }
}

QString RtfDecoder::codecName(int encoding)
{
    if (encoding <= kMacRoman)
        return QStringLiteral("macintosh");
    if (encoding == kBig5)
        return QStringLiteral("Big5");
    for (const CodePage& entry : kCodePages)
        if (entry.encoding == encoding && entry.codec)
            return QString::fromLatin1(entry.codec);
    return QString();
}

void RtfDecoder::select(int encoding)
{
    if (encoding == m_encoding)
        return;
    m_encoding = encoding;
    m_pending = false;
    const QString name = codecName(encoding);
    m_decoder = name.isEmpty() ? QStringDecoder() : QStringDecoder(name.toLatin1().constData());
}

void RtfDecoder::decode(int byte, int encoding, QString& out)
{
    select(encoding <= kMacRoman ? kMacRoman : encoding);
    if (byte < 0x80 && !m_pending) {
        out.append(QChar(byte));
        return;
    }
    if (!m_decoder.isValid()) {
        out.append(QChar(QChar::ReplacementCharacter));
        return;
    }
    const char c = char(byte);
    const QString decoded = m_decoder.decode(QByteArrayView(&c, 1));
    m_pending = decoded.isEmpty();
    out.append(decoded);
}
