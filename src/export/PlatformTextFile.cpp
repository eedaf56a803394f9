/*
 * Streams text into a replacement file with little held in memory. append encodes slices of 65536
 * characters into a buffer that goes to the file once it reaches 1 MiB, and commit flushes the
 * rest before replacing. The first error is kept: later text is then dropped, and commit reports
 * that error and cancels.
 */
#include "export/PlatformTextFile.h"

#include "framework/FileWriting.h"

#include <algorithm>

namespace {

constexpr qsizetype kWriteBytes = 1 << 20;
constexpr qsizetype kEncodeChars = 1 << 16;

} // namespace

PlatformTextFile::PlatformTextFile(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly))
        m_error = m_file.errorString();
}

void PlatformTextFile::append(QStringView text)
{
    while (!text.isEmpty()) {
        const qsizetype take = qMin(text.size(), kEncodeChars);
        const qsizetype at = m_bytes.size();
        m_bytes.resize(at + m_encoder.requiredSpace(take));
        char* start = m_bytes.data() + at;
        // The encoder keeps its state between calls, so a surrogate pair split by two slices is
        // still encoded as one character.
        char* end = m_encoder.appendToBuffer(start, text.first(take));
        std::replace(start, end, '\r', '\n');
        m_bytes.resize(end - m_bytes.constData());
        text = text.sliced(take);
        if (m_bytes.size() >= kWriteBytes)
            write();
    }
}

void PlatformTextFile::write()
{
    if (m_error.isEmpty() && !m_bytes.isEmpty() && !FileWriting::writeAll(m_file, m_bytes))
        m_error = m_file.errorString();
    m_bytes.clear();
}

bool PlatformTextFile::commit(QString& error)
{
    write();
    if (m_error.isEmpty() && m_file.commit())
        return true;
    error = m_error.isEmpty() ? m_file.errorString() : m_error;
    m_file.cancelWriting();
    return false;
}
