/*
 * Decodes bytes through QStringDecoder, or through iconv when Qt does not know the character set.
 * Both routes keep an unfinished character between calls to decode and record it in m_pending,
 * which reset clears. The iconv handle is owned, so moves hand it over and close releases it.
 */
#include "framework/CodePageDecoder.h"

#include <QSysInfo>

#include <cerrno>
#include <iconv.h>
#include <utility>

namespace {

// iconv_open reports failure with this value, not null; m_system stays null instead, so a plain
// test tells whether a converter exists.
const iconv_t noConverter = reinterpret_cast<iconv_t>(-1);

// The byte order is named so that the output matches QChar in memory and carries no byte order
// mark.
const char* utf16Name()
{
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

} // namespace

CodePageDecoder::CodePageDecoder(const char* name) : m_qt(name)
{
    if (m_qt.isValid())
        return;
    const iconv_t converter = iconv_open(utf16Name(), name);
    if (converter != noConverter)
        m_system = converter;
}

CodePageDecoder::~CodePageDecoder()
{
    close();
}

// The source is left with a null handle, so its destructor does not close the converter now owned
// here.
CodePageDecoder::CodePageDecoder(CodePageDecoder&& other) noexcept
    : m_qt(std::move(other.m_qt)), m_system(std::exchange(other.m_system, nullptr)),
      m_systemPending(std::move(other.m_systemPending)),
      m_pending(std::exchange(other.m_pending, 0))
{
}

CodePageDecoder& CodePageDecoder::operator=(CodePageDecoder&& other) noexcept
{
    if (this != &other) {
        close();
        m_qt = std::move(other.m_qt);
        m_system = std::exchange(other.m_system, nullptr);
        m_systemPending = std::move(other.m_systemPending);
        m_pending = std::exchange(other.m_pending, 0);
    }
    return *this;
}

void CodePageDecoder::close()
{
    if (m_system)
        iconv_close(static_cast<iconv_t>(m_system));
    m_system = nullptr;
}

bool CodePageDecoder::isValid() const
{
    return m_qt.isValid() || m_system;
}

QString CodePageDecoder::decode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (m_system)
        return decodeSystem(bytes);
    // Without a converter each byte gives one U+FFFD, so three bytes give three.
    if (!m_qt.isValid())
        return QString(bytes.size(), QChar::ReplacementCharacter);
    QString text = m_qt.decode(bytes);
    // Qt gives no word on a character begun; bytes that gave nothing wait.
    m_pending = text.isEmpty() ? m_pending + int(bytes.size()) : 0;
    // Single-byte sets mark a byte they lack with the substitute control.
    if (text.contains(QChar(0x1A)) && !bytes.contains('\x1A'))
        text.replace(QChar(0x1A), QChar(QChar::ReplacementCharacter));
    return text;
}

QString CodePageDecoder::decodeSystem(QByteArrayView bytes)
{
    const iconv_t converter = static_cast<iconv_t>(m_system);
    // Bytes left from the last call come first, which joins a split character.
    m_systemPending.append(bytes.data(), bytes.size());
    QString text;
    char* in = m_systemPending.data();
    size_t inLeft = size_t(m_systemPending.size());
    while (inLeft > 0) {
        char16_t buffer[64];
        char* out = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof buffer;
        const size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
        text.append(reinterpret_cast<const QChar*>(buffer),
                    qsizetype((sizeof buffer - outLeft) / sizeof(char16_t)));
        // E2BIG means only that the 64-unit buffer is full; its text is already appended and iconv
        // has advanced the input, so the loop goes on.
        if (done != size_t(-1) || errno == E2BIG)
            continue;
        if (errno != EILSEQ)
            break; // EINVAL: the rest of a character is still to come
        text.append(QChar(QChar::ReplacementCharacter));
        // Skips one byte of the invalid sequence and tries again from the next.
        ++in;
        --inLeft;
    }
    // Keeps just the unconverted tail: if one lead byte of five is left, four are removed and
    // m_pending becomes 1.
    m_systemPending.remove(0, m_systemPending.size() - qsizetype(inLeft));
    m_pending = int(m_systemPending.size());
    return text;
}

QString CodePageDecoder::reset()
{
    if (m_pending == 0)
        return QString();
    m_pending = 0;
    m_systemPending.clear();
    // Null buffers return iconv to its initial shift state.
    if (m_system)
        iconv(static_cast<iconv_t>(m_system), nullptr, nullptr, nullptr, nullptr);
    else
        m_qt.resetState();
    return QString(QChar(QChar::ReplacementCharacter));
}
