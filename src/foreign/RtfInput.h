#pragma once

#include <QByteArray>

// A read position over the bytes of an RTF stream. Every move is clamped to
// the data, so a count taken from the file can never read outside it or move
// the position backwards.
class RtfInput
{
public:
    explicit RtfInput(const QByteArray& data) : m_data(data) {}

    bool atEnd() const { return m_pos >= m_data.size(); }
    qint64 position() const { return m_pos; }
    qint64 length() const { return m_data.size(); }

    // The next byte (0 to 255), or -1 at the end.
    int read() { return atEnd() ? -1 : uchar(m_data.at(m_pos++)); }
    // The next byte without consuming it, or -1 at the end.
    int peek() const { return atEnd() ? -1 : uchar(m_data.at(m_pos)); }
    // Gives the byte just read back.
    void back()
    {
        if (m_pos > 0)
            --m_pos;
    }
    // Skips count bytes forward; a negative count skips nothing.
    void skip(qint64 count)
    {
        if (count > 0)
            m_pos = count >= m_data.size() - m_pos ? m_data.size() : m_pos + count;
    }

private:
    QByteArray m_data;
    qint64 m_pos = 0;
};
