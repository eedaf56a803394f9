/*
 * Changes a character state in place: one method clears formatting flags and letter spacing, the
 * other picks an encoding from a code-page word and leaves it alone for other words.
 */
#include "foreign/RtfState.h"

#include "foreign/RtfDecoder.h"

void RtfState::SetPlain()
{
    bold = italic = underline = outline = shadow = capitals = smallcapitals = false;
    expanded = 0.0;
}

void RtfState::SetEncoding(const QByteArray& word, int number)
{
    if (word == "mac") {
        encoding = RtfDecoder::kMacRoman;
    } else if (word == "ansi" || word == "pc" || word == "pca") {
        encoding = RtfDecoder::kWindowsLatin1;
    } else if (word == "ansicp" || word == "ansicpg" || word == "cpg") {
        // A negative result selects nothing, so the encoding already in force stays.
        const int code = RtfDecoder::encodingOfCodePage(number);
        if (code >= 0)
            encoding = code;
    } else if (word == "fcharset") {
        const int code = RtfDecoder::encodingOfCharset(number);
        if (code >= 0)
            encoding = code;
    }
}
