#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

// Turns bytes of one named character set into text, a few bytes at a time:
// a character whose bytes arrive apart is put together. Qt's codecs come
// first; a character set they lack is looked up in the C library's.
class CodePageDecoder
{
public:
    CodePageDecoder() = default;
    explicit CodePageDecoder(const char* name);
    ~CodePageDecoder();
    CodePageDecoder(CodePageDecoder&& other) noexcept;
    CodePageDecoder& operator=(CodePageDecoder&& other) noexcept;
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    bool isValid() const;
    // The text of the bytes; the first bytes of a character cut off at the
    // end wait for the rest. A byte that is no character gives U+FFFD.
    QString decode(QByteArrayView bytes);
    // True while the first bytes of a character wait for the rest (from
    // Qt's codecs known only when the bytes arrive one at a time).
    bool hasPending() const { return m_pending > 0; }
    // Forgets a character begun, which gives U+FFFD.
    QString reset();

private:
    QString decodeSystem(QByteArrayView bytes);
    void close();

    QStringDecoder m_qt;
    void* m_system = nullptr; // the C library's converter when Qt has none
    QByteArray m_systemPending;
    int m_pending = 0;
};
