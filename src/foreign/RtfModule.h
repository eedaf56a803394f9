#pragma once

#include <QByteArray>

class RtfInput;

// The tokenizer shared by every part of the RTF reader.
namespace RtfModule {

bool RtfIsAlpha(int c);
// Digits and the minus sign.
bool RtfIsNumeric(int c);

// Reads one control word or control symbol; the backslash has been read.
// A word without digits gets the parameter 1; a control symbol leaves the
// parameter as it was; "\'" gives the word "'" and the value of its two hex
// digits. A space ending the word is consumed, any other delimiter given back.
void RtfParseCommand(RtfInput& input, QByteArray& word, int& parameter);

// Reads one control word in lower case, as the tables match it, with its
// parameter; the backslash has been read. The data of a \bin is skipped, so
// that no byte of it is taken for a brace or a word of the table.
QByteArray RtfReadCommand(RtfInput& input, int& parameter);

// Reads a name up to ";" (consumed) or "\", "{", "}" (given back).
QByteArray RtfParseLabel(RtfInput& input);

// Skips the rest of a group whose opening brace has been read, binary data
// included. True when the closing brace was reached, false at the end of data.
bool RtfIgnoreGroup(RtfInput& input);

// Lower-cases the ASCII letters of a control word (words match in any case).
QByteArray lowerWord(const QByteArray& word);

} // namespace RtfModule
