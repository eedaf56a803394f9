#pragma once

#include "framework/CodePageDecoder.h"

#include <QList>
#include <QString>

#include <map>

// Turns source bytes of an RTF stream into Unicode in the code page of the
// current character state. The encoding numbers are the classic text-encoding
// base values that RTF code pages and character sets map to; a code page
// without one is numbered kCodePageBase plus the code page. Multi-byte code
// pages keep the first bytes of a character until the rest arrives.
class RtfDecoder
{
public:
    static constexpr int kMacRoman = 0;
    static constexpr int kWindowsLatin1 = 1280;
    static constexpr int kCodePageBase = 0x10000;

    // The encoding number of a code page (\ansicpg, \cpg); -1 for none.
    static int encodingOfCodePage(int codePage);
    // The encoding number of an RTF character set (\fcharset), -1 to keep the current one.
    static int encodingOfCharset(int charset);
    // The code page of an encoding number.
    static int codePageOf(int encoding);
    // A code page as the user reads it: "Mac Arabic, code page 10004".
    static QString describeCodePage(int codePage);

    // Appends the character(s) of one source byte in the given encoding.
    void decode(int byte, int encoding, QString& out);
    // The first bytes of a character wait for the rest.
    bool pending() const;
    // Ends a character begun: its bytes are lost, which shows.
    void reset(QString& out);
    // The code pages whose bytes could not be read, in the order met.
    const QList<int>& undecodable() const { return m_undecodable; }

private:
    void select(int encoding);

    int m_encoding = -1;
    std::map<int, CodePageDecoder> m_decoders; // by encoding number
    CodePageDecoder* m_decoder = nullptr;
    int m_extras = 0; // the single bytes a Mac double-byte set adds
    QList<int> m_undecodable;
};
