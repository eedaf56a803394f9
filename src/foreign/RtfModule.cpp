/*
 * Splits RTF bytes into control words, parameters and names, and skips whole groups.
 * RtfParseCommand() does the basic reading; RtfReadCommand() adds lower case and the jump over
 * \bin data, and RtfIgnoreGroup() builds on that to find the matching brace. Nothing is kept
 * between calls: the position in RtfInput is the state they share, and each leaves it where the
 * next token begins.
 */
#include "foreign/RtfModule.h"

#include "foreign/RtfInput.h"

#include <limits>

namespace RtfModule {

bool RtfIsAlpha(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool RtfIsNumeric(int c)
{
    return (c >= '0' && c <= '9') || c == '-';
}

namespace {

int hexValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a decimal parameter as the framework reads numbers: an optional
// leading minus, then digits up to the first character that does not fit.
// Values beyond 32 bits saturate.
class NumberReader
{
public:
    // A minus counts only at the start, and a later one ends the number: "-12-3" gives -12, and a
    // lone "-" gives 0.
    void add(int c)
    {
        if (m_stopped)
            return;
        if (c == '-' && !m_any) {
            m_negative = true;
            m_any = true;
            return;
        }
        if (c == '-') {
            m_stopped = true;
            return;
        }
        m_any = true;
        // Beyond 2^40 further digits are dropped, long before qint64 could overflow. value() then
        // clamps, so 99999999999 becomes 2147483647.
        if (m_value < kLimit)
            m_value = m_value * 10 + (c - '0');
    }
    int value() const
    {
        const qint64 signedValue = m_negative ? -m_value : m_value;
        if (signedValue > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
        if (signedValue < std::numeric_limits<int>::min())
            return std::numeric_limits<int>::min();
        return int(signedValue);
    }

private:
    static constexpr qint64 kLimit = qint64(1) << 40;
    qint64 m_value = 0;
    bool m_negative = false;
    bool m_any = false;
    bool m_stopped = false;
};

} // namespace

void RtfParseCommand(RtfInput& input, QByteArray& word, int& parameter)
{
    word.clear();
    if (input.atEnd()) {
        parameter = 1;
        return;
    }
    int c = input.read();
    if (c == '\'') {
        word = "'";
        int value = 0;
        bool digits = true;
        // Both bytes are consumed even when they are no hex digits: "e9" gives 14 * 16 + 9 = 233,
        // "4g" gives 4 and "g4" gives 0.
        for (int i = 0; i < 2 && !input.atEnd(); ++i) {
            const int h = hexValue(input.read());
            if (h < 0)
                digits = false;
            if (digits)
                value = value * 16 + h;
        }
        parameter = value;
        return;
    }
    if (!RtfIsAlpha(c)) {
        word = QByteArray(1, char(c));
        return;
    }
    word.append(char(c));
    int delimiter = -1;
    while (!input.atEnd()) {
        c = input.read();
        if (!RtfIsAlpha(c)) {
            delimiter = c;
            break;
        }
        word.append(char(c));
    }
    NumberReader number;
    bool anyDigits = false;
    if (delimiter >= 0 && RtfIsNumeric(delimiter)) {
        anyDigits = true;
        number.add(delimiter);
        delimiter = -1;
        while (!input.atEnd()) {
            c = input.read();
            if (!RtfIsNumeric(c)) {
                delimiter = c;
                break;
            }
            number.add(c);
        }
    }
    parameter = anyDigits ? number.value() : 1;
    // In "\fs24 x" the space goes with the word. In "\b\i" the second backslash must go back, or
    // the next word would be read as text. At the end of the data delimiter is -1 and nothing is
    // returned.
    if (delimiter >= 0 && delimiter != ' ')
        input.back();
}

QByteArray RtfParseLabel(RtfInput& input)
{
    QByteArray label;
    while (!input.atEnd()) {
        const int c = input.read();
        if (c == ';')
            break;
        if (c == '\\' || c == '{' || c == '}') {
            input.back();
            break;
        }
        label.append(char(c));
    }
    return label;
}

QByteArray RtfReadCommand(RtfInput& input, int& parameter)
{
    QByteArray word;
    RtfParseCommand(input, word, parameter);
    // Lower case comes first, so that \BIN has its data skipped as well.
    word = lowerWord(word);
    if (word == "bin")
        input.skip(parameter);
    return word;
}

bool RtfIgnoreGroup(RtfInput& input)
{
    qint64 depth = 1;
    while (!input.atEnd()) {
        const int c = input.read();
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0)
                return true;
        } else if (c == '\\') {
            int parameter = 0;
            // Reading the whole command keeps the escaped braces \{ and \} out of the count.
            RtfReadCommand(input, parameter);
        }
    }
    return false;
}

QByteArray lowerWord(const QByteArray& word)
{
    for (char c : word)
        if (c >= 'A' && c <= 'Z')
            return word.toLower();
    return word;
}

} // namespace RtfModule
