#pragma once

#include <QString>
#include <QStringDecoder>

// Turns source bytes of an RTF stream into Unicode in the code page of the
// current character state. The encoding numbers are the classic text-encoding
// base values that RTF code pages and character sets map to. Double-byte code
// pages keep a lead byte until its trail byte arrives.
class RtfDecoder
{
public:
    static constexpr int kMacRoman = 0;
    static constexpr int kWindowsLatin1 = 1280;

    // The encoding number of a Windows or DOS code page (\ansicpg), -1 if unknown.
    static int encodingOfCodePage(int codePage);
    // The encoding number of an RTF character set (\fcharset), -1 to keep the current one.
    static int encodingOfCharset(int charset);
    // The codec name of an encoding number; empty when this system has none.
    static QString codecName(int encoding);

    // Appends the character(s) of one source byte in the given encoding.
    void decode(int byte, int encoding, QString& out);
    // A lead byte waits for its trail byte.
    bool pending() const { return m_pending; }

private:
    void select(int encoding);

    int m_encoding = -1;
    QStringDecoder m_decoder;
    bool m_pending = false;
};
