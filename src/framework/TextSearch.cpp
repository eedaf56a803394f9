#include "framework/TextSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

char16_t folded(char16_t c)
{
    if (c < 128)
        return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
    return QChar::toCaseFolded(c);
}

// For each ASCII character, whether a character outside ASCII folds to it
// (the Kelvin sign to "k", the long s to "s").
const std::array<bool, 128>& foldedFromOutsideAscii()
{
    static const std::array<bool, 128> table = [] {
        std::array<bool, 128> result{};
        for (char32_t c = 128; c <= 0xFFFF; ++c) {
            const char16_t f = QChar::toCaseFolded(char16_t(c));
            if (f < 128)
                result[f] = true;
        }
        return result;
    }();
    return table;
}

bool hasSurrogates(QStringView text)
{
    for (const QChar c : text)
        if (c.isSurrogate())
            return true;
    return false;
}

} // namespace

TextSearch::TextSearch(const QString& needle, Qt::CaseSensitivity cs) : m_needle(needle), m_cs(cs)
{
    // Surrogates fold in pairs: those needles are left to Qt.
    m_ownLoop = cs == Qt::CaseInsensitive && !needle.isEmpty() && !hasSurrogates(needle);
    if (!m_ownLoop)
        return;
    m_folded.resize(needle.size());
    for (qsizetype i = 0; i < needle.size(); ++i)
        m_folded[i] = QChar(folded(needle[i].unicode()));
    const char16_t first = m_folded[0].unicode();
    m_lower = first;
    m_upper = first >= 'a' && first <= 'z' ? char16_t(first - 32) : first;
    m_othersFold = first >= 128 || foldedFromOutsideAscii()[first];
}

bool TextSearch::matchesAt(const char16_t* at) const
{
    const char16_t* want = reinterpret_cast<const char16_t*>(m_folded.constData());
    for (qsizetype k = 1; k < m_folded.size(); ++k)
        if (folded(at[k]) != want[k])
            return false;
    return true;
}

qsizetype TextSearch::indexIn(QStringView text, qsizetype from) const
{
    if (!m_ownLoop)
        return text.indexOf(m_needle, from, m_cs);
    if (from < 0)
        from = qMax<qsizetype>(0, from + text.size());
    const qsizetype last = text.size() - m_folded.size();
    const char16_t* data = text.utf16();
    qsizetype i = from;
#if defined(__SSE2__)
    // Eight characters at a time while only the first character's two ASCII
    // cases can start an occurrence: a letter's cases differ in one bit.
    if (!m_othersFold) {
        const bool letter = m_lower != m_upper;
        const __m128i caseBit = _mm_set1_epi16(letter ? 0x20 : 0);
        const __m128i first = _mm_set1_epi16(short(m_lower));
        for (; i + 8 <= text.size() && i <= last; i += 8) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            unsigned mask =
                unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(chunk, caseBit), first)));
            for (; mask != 0; mask &= mask - 1) {
                const qsizetype at = i + std::countr_zero(mask) / 2;
                mask &= mask - 1; // each character sets two bits
                if (at <= last && matchesAt(data + at))
                    return at;
            }
        }
    }
#endif
    for (; i <= last; ++i) {
        const char16_t c = data[i];
        const bool first =
            c == m_lower || c == m_upper || (m_othersFold && c >= 128 && folded(c) == m_lower);
        if (first && matchesAt(data + i))
            return i;
    }
    return -1;
}

void replaceEvery(QString& text, const QString& find, const QString& with, Qt::CaseSensitivity cs)
{
    if (find.isEmpty())
        return;
    replaceEvery(text, TextSearch(find, cs), with);
}

void replaceEvery(QString& text, const TextSearch& find, QStringView with)
{
    replaceAt(text, findEvery(text, find), find.size(), with);
}

QList<qsizetype> findEvery(QStringView text, const TextSearch& find)
{
    QList<qsizetype> starts;
    if (find.size() == 0)
        return starts;
    for (qsizetype at = find.indexIn(text); at >= 0; at = find.indexIn(text, at + find.size()))
        starts.append(at);
    return starts;
}

namespace {

void replacedCopy(QString& text, const QList<qsizetype>& starts, qsizetype length, QStringView with,
                  qsizetype newSize)
{
    QString result;
    result.reserve(newSize);
    qsizetype from = 0;
    for (const qsizetype at : starts) {
        result.append(QStringView(text).sliced(from, at - from)).append(with);
        from = at + length;
    }
    result.append(QStringView(text).sliced(from));
    text = std::move(result);
}

// What is kept moves towards the front; nothing is read after it is written.
void shrunkInPlace(QString& text, const QList<qsizetype>& starts, qsizetype length,
                   QStringView with, qsizetype newSize)
{
    QChar* data = text.data();
    qsizetype to = starts.first();
    qsizetype from = to;
    for (const qsizetype at : starts) {
        std::memmove(data + to, data + from, (at - from) * sizeof(QChar));
        to += at - from;
        std::copy_n(with.data(), with.size(), data + to);
        to += with.size();
        from = at + length;
    }
    std::memmove(data + to, data + from, (text.size() - from) * sizeof(QChar));
    text.truncate(newSize);
}

// The text grows at its end, where a long one's pages are mapped on without
// copying; then what is kept moves towards the end, from the last occurrence
// back, so that again nothing is read after it is written.
void grownInPlace(QString& text, const QList<qsizetype>& starts, qsizetype length, QStringView with,
                  qsizetype newSize)
{
    qsizetype from = text.size();
    text.resize(newSize);
    QChar* data = text.data();
    qsizetype to = newSize;
    for (qsizetype i = starts.size() - 1; i >= 0; --i) {
        const qsizetype after = starts[i] + length;
        to -= from - after;
        std::memmove(data + to, data + after, (from - after) * sizeof(QChar));
        to -= with.size();
        std::copy_n(with.data(), with.size(), data + to);
        from = starts[i];
    }
}

} // namespace

void replaceAt(QString& text, const QList<qsizetype>& starts, qsizetype length, QStringView with)
{
    if (starts.isEmpty())
        return;
    const qsizetype newSize = text.size() + starts.size() * (with.size() - length);
    if (!text.isDetached())
        replacedCopy(text, starts, length, with, newSize);
    else if (with.size() <= length)
        shrunkInPlace(text, starts, length, with, newSize);
    else
        grownInPlace(text, starts, length, with, newSize);
}
