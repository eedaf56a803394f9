/*
 * Turns numbers into text and text into numbers. Format splits its pattern into sections, picks
 * one by the sign of the number, parses it into tokens and renders these in order, with the digits
 * already rounded to the places the section offers. Str and CStr share one routine and differ for
 * doubles in precision only. Val scans by hand for the longest numeric start of a text and leaves
 * the conversion of decimal numbers to Qt.
 */
#include "framework/NumberFunctions.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

enum class Kind { Literal, IntDigit, FracDigit, ExpDigit, Decimal, Sign, Exponent };

struct Token
{
    Kind kind;
    QString text; // the literal, or the placeholder character
};

// One section of a pattern, taken apart.
struct Section
{
    QList<Token> tokens;
    int intDigits = 0;
    int fracDigits = 0;
    int fracRequired = 0; // fraction digits up to the last "0"
    int expZeros = 0;
    // Null unless a sign follows the exponent letter.
    QChar expSign;
    bool grouping = false;
    bool percent = false;
    bool hasSign = false;
    bool hasDecimal = false;
};

// Splits at ";" outside escapes and quoted texts.
QStringList splitSections(const QString& pattern)
{
    QStringList sections{QString()};
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\' && !quoted && i + 1 < pattern.size()) {
            // Escapes and quotes stay in the section, as parse has to read them again. The pattern
            // 0;"a;b" gives the two sections 0 and "a;b".
            sections.last() += c;
            sections.last() += pattern[++i];
            continue;
        }
        if (c == u'"')
            quoted = !quoted;
        if (c == u';' && !quoted)
            sections.append(QString());
        else
            sections.last() += c;
    }
    return sections;
}

Section parse(const QString& text)
{
    Section s;
    bool inExponent = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\') {
            if (i + 1 < text.size())
                s.tokens.append({Kind::Literal, text.mid(++i, 1)});
        } else if (c == u'"') {
            int end = int(text.indexOf(u'"', i + 1));
            // A quote left open takes the rest of the section as literal text.
            if (end < 0)
                end = int(text.size());
            s.tokens.append({Kind::Literal, text.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == u'#' || c == u'0') {
            if (inExponent) {
                s.tokens.append({Kind::ExpDigit, c});
                s.expZeros += c == u'0';
            } else if (s.hasDecimal) {
                s.tokens.append({Kind::FracDigit, c});
                ++s.fracDigits;
                // A "0" also makes the "#" places before it required: ".#0#" has three fraction
                // digits, of which two are required.
                if (c == u'0')
                    s.fracRequired = s.fracDigits;
            } else {
                s.tokens.append({Kind::IntDigit, c});
                ++s.intDigits;
            }
        } else if (c == u'.' && !s.hasDecimal && !inExponent) {
            s.tokens.append({Kind::Decimal, c});
            s.hasDecimal = true;
        } else if (c == u',' && !inExponent) {
            // A comma writes nothing where it stands. One before the decimal point turns on
            // grouping for the whole integer part; one after it has no effect.
            s.grouping = s.grouping || !s.hasDecimal;
        } else if (c == u'%') {
            s.percent = true;
            s.tokens.append({Kind::Literal, c});
        } else if ((c == u'e' || c == u'E') && !inExponent && s.intDigits + s.fracDigits > 0) {
            // An "e" counts as the exponent only after a digit placeholder, so that words ahead of
            // the number keep theirs. From here on "#" and "0" belong to the exponent.
            inExponent = true;
            s.tokens.append({Kind::Exponent, c});
            if (i + 1 < text.size() && (text[i + 1] == u'+' || text[i + 1] == u'-'))
                s.expSign = text[++i];
        } else if ((c == u'+' || c == u'-') && !inExponent) {
            s.tokens.append({Kind::Sign, c});
            s.hasSign = true;
        } else {
            s.tokens.append({Kind::Literal, c});
        }
    }
    return s;
}

QString withoutLeadingZeros(const QString& digits)
{
    int i = 0;
    while (i < digits.size() && digits[i] == u'0')
        ++i;
    return digits.mid(i);
}

struct Digits
{
    QString integer; // no leading zeros: empty for 0
    QString fraction;
    int exponent = 0;
};

Digits digitsOf(double value, const Section& s, bool scientific)
{
    Digits d;
    if (scientific) {
        // The mantissa gets as many integer digits as there are placeholders, and the exponent
        // shrinks to match. With "00.0E+0", 12345 is first written "1.23e+04"; the mantissa "123"
        // splits into "12" and "3", the exponent becomes 4 - 1 = 3, and the result is "12.3E+3".
        const int intCount = qMax(1, s.intDigits);
        const QString e = QString::number(value, 'e', intCount - 1 + s.fracDigits);
        const int at = int(e.indexOf(u'e'));
        const QString mantissa = e.left(at).remove(u'.');
        // Zero keeps exponent 0; the subtraction would make it negative with two or more integer
        // places.
        d.exponent = value == 0 ? 0 : e.mid(at + 1).toInt() - (intCount - 1);
        d.integer = withoutLeadingZeros(mantissa.left(intCount));
        d.fraction = mantissa.mid(intCount);
    } else {
        const QString f = QString::number(value, 'f', s.fracDigits);
        const int at = int(f.indexOf(u'.'));
        d.integer = withoutLeadingZeros(at < 0 ? f : f.left(at));
        d.fraction = at < 0 ? QString() : f.mid(at + 1);
    }
    // Drops the zeros that only "#" places would show: 2.5 in "0.0##" comes as "500" and is left
    // as "5".
    while (d.fraction.size() > s.fracRequired && d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    return d;
}

// Writes the integer digits that fall to one placeholder (or to all of them
// at once when the section has none), with thousands separators.
class IntegerWriter
{
public:
    IntegerWriter(const QString& digits, int placeholders, bool grouping)
        : m_total(qMax(int(digits.size()), placeholders)), m_placeholders(placeholders),
          m_padded(QString(m_total - digits.size(), u' ') + digits), m_grouping(grouping)
    {
    }

    void placeholder(int k, bool zero, QString& out)
    {
        // The first placeholder also takes the digits there are no placeholders for. With "#,##0"
        // and 1234567 it writes positions 0 to 3, "1,234,", and the other three write one digit
        // each.
        const int first = k == 0 ? 0 : m_total - m_placeholders + k;
        const int last = m_total - m_placeholders + k;
        for (int p = first; p <= last; ++p)
            put(p, zero, out);
    }

    void all(QString& out)
    {
        for (int p = 0; p < m_total; ++p)
            put(p, false, out);
    }

private:
    void put(int p, bool zero, QString& out)
    {
        QChar c = m_padded[p];
        if (c == u' ') {
            // Leaving here also skips the separator, so 12 in "#,###" is "12" and not ",12"; in
            // "0,000" it is "0,012".
            if (!zero)
                return;
            c = u'0';
        }
        out += c;
        const int remaining = m_total - 1 - p;
        if (m_grouping && remaining > 0 && remaining % 3 == 0)
            out += u',';
    }

    int m_total;
    int m_placeholders;
    QString m_padded;
    bool m_grouping;
};

QString render(const Section& s, double value, bool negative, bool autoSign)
{
    if (s.percent)
        value *= 100;
    const bool scientific = std::any_of(s.tokens.cbegin(), s.tokens.cend(),
                                        [](const Token& t) { return t.kind == Kind::Exponent; });
    const Digits d = digitsOf(value, s, scientific);
    // A number that rounds to zero shows no sign.
    negative = negative && (!d.integer.isEmpty() || withoutLeadingZeros(d.fraction).size() > 0);

    IntegerWriter integer(d.integer, s.intDigits, s.grouping);
    // Without integer placeholders the integer part is written at the decimal point, so that ".00"
    // shows 12.5 as "12.50". Below 1 there are no integer digits and 0.5 is ".50".
    const bool looseInteger = s.intDigits == 0 && s.hasDecimal;
    QString out;
    int intIndex = 0;
    int fracIndex = 0;
    bool exponentWritten = false;
    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case Kind::Literal:
            out += t.text;
            break;
        case Kind::IntDigit:
            integer.placeholder(intIndex++, t.text == u"0", out);
            break;
        case Kind::Decimal:
            if (looseInteger)
                integer.all(out);
            out += u'.';
            break;
        case Kind::FracDigit:
            // Trimmed digits write nothing, but the point is already out: 5 in "#.##" reads "5.".
            if (fracIndex < d.fraction.size())
                out += d.fraction[fracIndex];
            ++fracIndex;
            break;
        case Kind::Exponent:
            out += t.text;
            if (d.exponent < 0)
                out += u'-';
            else if (s.expSign == u'+')
                out += u'+';
            break;
        case Kind::ExpDigit:
            // The first exponent placeholder writes the whole exponent, padded to the number of
            // zeros, and the others nothing: 3 in "E+00" gives "E+03".
            if (!exponentWritten) {
                const QString e = QString::number(std::abs(d.exponent));
                out += QString(qMax(0, s.expZeros - int(e.size())), u'0') + e;
                exponentWritten = true;
            }
            break;
        case Kind::Sign:
            if (negative)
                out += u'-';
            else if (t.text == u"+")
                out += u'+';
            break;
        }
    }
    // The sign goes ahead of literals too: -5 in "$0" is "-$5".
    if (autoSign && negative && !s.hasSign)
        out.prepend(u'-');
    return out;
}

QString shortExponent(QString text)
{
    // "1.5e+07" reads "1.5e+7", as the framework writes it.
    const int at = int(text.indexOf(u'e'));
    if (at < 0)
        return text;
    // Skips the "e" and the sign that Qt puts after it. The loop stops at the last digit, so an
    // exponent is never left empty.
    int digits = at + 2;
    while (digits < text.size() - 1 && text[digits] == u'0')
        text.remove(digits, 1);
    return text;
}

QString numberText(double number, int precision)
{
    if (std::isnan(number))
        return QStringLiteral("NAN");
    if (std::isinf(number))
        return number < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Whole numbers below 1e15 bypass the precision, which would turn 1234567890 into an exponent
    // form at 7 digits. The bound also keeps the cast within the range of qint64.
    if (number == std::trunc(number) && std::abs(number) < 1e15)
        return QString::number(qint64(number));
    return shortExponent(QString::number(number, 'g', precision));
}

int digitValue(QChar c)
{
    const char16_t u = c.toLower().unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 10;
    return -1;
}

} // namespace

QString Format(double number, const QString& pattern)
{
    if (pattern.isEmpty() || !std::isfinite(number))
        return Str(number);
    const QStringList sections = splitSections(pattern);
    // An empty negative section counts as absent, and the first section then shows the number with
    // its sign. The section used here gets the magnitude, yet is told of the sign for a "-" of its
    // own: -5 gives "(5)" with "0;(0)" and "-5" with "0;-0".
    if (number < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return render(parse(sections[1]), -number, true, false);
    // Only an exact zero comes here; a small number that rounds to zero keeps the section of its
    // sign. An empty third section does count, so "0;;" shows zero as no text at all.
    if (number == 0 && sections.size() >= 3)
        return render(parse(sections[2]), 0, false, false);
    return render(parse(sections[0]), std::abs(number), number < 0, true);
}

QString Str(double number)
{
    return numberText(number, 7);
}

QString Str(int number)
{
    return QString::number(number);
}

QString Str(qint64 number)
{
    return QString::number(number);
}

QString CStr(double number)
{
    return numberText(number, 15);
}

QString CStr(int number)
{
    return QString::number(number);
}

QString CStr(qint64 number)
{
    return QString::number(number);
}

QString CStr(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

double Val(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i + 1 < n && text[i] == u'&') {
        const QChar base = text[i + 1].toLower();
        const int radix = base == u'h' ? 16 : base == u'o' ? 8 : base == u'b' ? 2 : 0;
        if (radix != 0) {
            // Summed as a double, so a long text loses low digits beyond 2^53 instead of wrapping
            // round. A prefix without digits gives 0.
            double value = 0;
            for (i += 2; i < n; ++i) {
                const int digit = digitValue(text[i]);
                if (digit < 0 || digit >= radix)
                    break;
                value = value * radix + digit;
            }
            return value;
        }
    }
    const int start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const auto digitsFrom = [&](int from) {
        // isDigit accepts the digits of other scripts as well; the bound keeps to ASCII.
        while (from < n && text[from].isDigit() && text[from].unicode() < 128)
            ++from;
        return from;
    };
    const int intEnd = digitsFrom(i);
    int end = intEnd;
    bool anyDigit = intEnd > i;
    if (end < n && text[end] == u'.') {
        const int fracEnd = digitsFrom(end + 1);
        anyDigit = anyDigit || fracEnd > end + 1;
        end = fracEnd;
    }
    if (!anyDigit)
        return 0;
    // The exponent is taken only with at least one digit: "1.5e3kg" reads 1500, while "2em" reads
    // 2, as its "e" starts the ignored rest.
    if (end < n && (text[end] == u'e' || text[end] == u'E')) {
        int expStart = end + 1;
        if (expStart < n && (text[expStart] == u'+' || text[expStart] == u'-'))
            ++expStart;
        const int expEnd = digitsFrom(expStart);
        if (expEnd > expStart)
            end = expEnd;
    }
    return QStringView(text).mid(start, end - start).toDouble();
}
