/*
 * Turns the source text into a flat list of tokens in one pass from left to right. tokens() looks
 * at the current character and hands over to the reader for that kind of token; the readers share
 * m_pos and m_line, leave m_pos just behind what they took, and add their token through add().
 * Blanks, comments and joined lines leave no token, and a malformed number, string or character
 * ends the run with a CompileError. An End token closes the list.
 */
#include "qlscript/Lexer.h"

#include "qlscript/CompileError.h"

#include <QHash>

#include <cmath>

namespace qls {
namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

Kw keywordOf(const QString& word)
{
    // Built once, on the first call. The loop starts at 1 because entry 0 is the empty name of
    // Kw::None. The keys are lower-cased like the word looked up, so WEND and Wend are the same
    // keyword.
    static const QHash<QString, Kw> table = [] {
        QHash<QString, Kw> t;
        const auto& names = keywordNames();
        for (size_t k = 1; k < names.size(); ++k)
            t.insert(names[k].toLower(), Kw(k));
        return t;
    }();
    return table.value(word.toLower(), Kw::None);
}

int digitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    const QChar lower = c.toLower();
    if (lower >= u'a' && lower <= u'f')
        return lower.unicode() - u'a' + 10;
    // 99 lies above the radixes in use (2, 8 and 16), so the one test digitValue(c) < radix
    // refuses both foreign characters and digits too large for the radix, such as 8 in an octal
    // number.
    return 99;
}

} // namespace

// The index of an entry is the value of its Kw; describe() and keywordOf() both rely on it, so a
// new keyword needs the same place here and in the enum.
const std::vector<QString>& keywordNames()
{
    static const std::vector<QString> names{
        QString(),  "And",    "As",     "Boolean",  "ByRef",  "ByVal", "Case",    "Const",
        "Continue", "Dim",    "Do",     "Double",   "Each",   "Else",  "ElseIf",  "End",
        "Exit",     "False",  "For",    "Function", "If",     "In",    "Integer", "Is",
        "Loop",     "Mod",    "Next",   "Nil",      "Not",    "Or",    "Print",   "Redim",
        "Rem",      "Return", "Select", "Step",     "String", "Sub",   "Then",    "To",
        "True",     "Until",  "Wend",   "While",    "Xor"};
    return names;
}

QString describe(const Token& token)
{
    switch (token.kind) {
    case Tok::End:
        return QStringLiteral("the end of the script");
    case Tok::Newline:
        return QStringLiteral("the end of the line");
    case Tok::Colon:
        return QStringLiteral("\":\"");
    case Tok::Name:
        return QStringLiteral("\"%1\"").arg(token.text);
    case Tok::Keyword:
        return QStringLiteral("\"%1\"").arg(keywordNames()[size_t(token.keyword)]);
    case Tok::String:
        return QStringLiteral("a string");
    case Tok::Integer:
    case Tok::Double:
    case Tok::Symbol:
        return QStringLiteral("\"%1\"").arg(token.text);
    }
    return QString();
}

Lexer::Lexer(const QString& source) : m_source(source) {}

// Past the end this gives a null QChar, which is no letter, digit or symbol, so callers may look
// ahead without a range check.
QChar Lexer::peek(qsizetype ahead) const
{
    const qsizetype at = m_pos + ahead;
    return at < m_source.size() ? m_source[at] : QChar();
}

bool Lexer::atLineEnd(qsizetype at) const
{
    return at >= m_source.size() || m_source[at] == u'\r' || m_source[at] == u'\n';
}

void Lexer::skipLineEnd()
{
    // CR LF is one line end: the CR is skipped here and the LF below, and m_line rises once.
    if (peek() == u'\r' && peek(1) == u'\n')
        ++m_pos;
    ++m_pos;
    ++m_line;
}

void Lexer::skipToLineEnd()
{
    while (!atLineEnd(m_pos))
        ++m_pos;
}

// A "_" after a blank that ends its line (a comment may follow) joins the
// next line to this one.
bool Lexer::continuation()
{
    // Without a blank before it the underscore joins nothing. Position 0 is tested first because
    // the check then reads the character before.
    if (m_pos == 0 || (m_source[m_pos - 1] != u' ' && m_source[m_pos - 1] != u'\t'))
        return false;
    qsizetype at = m_pos + 1;
    while (at < m_source.size() && (m_source[at] == u' ' || m_source[at] == u'\t'))
        ++at;
    const bool comment =
        at < m_source.size() &&
        (m_source[at] == u'\'' ||
         (m_source[at] == u'/' && at + 1 < m_source.size() && m_source[at + 1] == u'/'));
    // m_pos has not moved yet, so after false the caller can still read the underscore as a name.
    if (!comment && !atLineEnd(at))
        return false;
    // skipLineEnd() counts the line although no Newline token is added, so the tokens of the
    // joined line keep their real line numbers.
    m_pos = at;
    skipToLineEnd();
    if (m_pos < m_source.size())
        skipLineEnd();
    return true;
}

void Lexer::add(Tok kind)
{
    Token token;
    token.kind = kind;
    token.line = m_line;
    m_tokens.push_back(std::move(token));
}

void Lexer::addSymbol(Sym symbol, int length)
{
    add(Tok::Symbol);
    m_tokens.back().symbol = symbol;
    // The text starts at m_pos, so it is cut out before m_pos moves on.
    m_tokens.back().text = m_source.mid(m_pos, length);
    m_pos += length;
}

// The order of the tests matters: a // comment must be found before the division sign, a
// continuation before a name because "_" can start one, and a number before the symbols because of
// .5. The list is moved out at the end, so a Lexer serves for one call.
std::vector<Token> Lexer::tokens()
{
    while (m_pos < m_source.size()) {
        const QChar c = peek();
        if (c == u' ' || c == u'\t' || c == QChar(0xA0)) {
            ++m_pos;
        } else if (c == u'\r' || c == u'\n') {
            // Added before the line is counted, so the token carries the number of the line it
            // ends.
            add(Tok::Newline);
            skipLineEnd();
        } else if (c == u'\'' || (c == u'/' && peek(1) == u'/')) {
            skipToLineEnd();
        } else if (c == u':') {
            add(Tok::Colon);
            ++m_pos;
        } else if (c == u'_' && !isNameChar(peek(1)) && continuation()) {
            continue;
        } else if (isNameStart(c)) {
            name();
        } else if (c.isDigit() || (c == u'.' && peek(1).isDigit())) {
            number();
        } else if (c == u'&' && digitValue(peek(2)) < 16) {
            // The radix letter must follow the & directly: &h1F is a number, while in a & b1 a
            // blank follows, which leads to symbol() and the text operator.
            const QChar radix = peek(1).toLower();
            if (radix == u'h')
                radixNumber(16);
            else if (radix == u'b')
                radixNumber(2);
            else if (radix == u'o')
                radixNumber(8);
            else
                symbol();
        } else if (c == u'"') {
            string();
        } else {
            symbol();
        }
    }
    add(Tok::End);
    return std::move(m_tokens);
}

void Lexer::name()
{
    const qsizetype start = m_pos;
    while (m_pos < m_source.size() && isNameChar(m_source[m_pos]))
        ++m_pos;
    const QString word = m_source.mid(start, m_pos - start);
    const Kw keyword = keywordOf(word);
    // Rem is a comment in word form: the rest of the line is dropped and no token is added.
    if (keyword == Kw::Rem) {
        skipToLineEnd();
        return;
    }
    add(keyword == Kw::None ? Tok::Name : Tok::Keyword);
    m_tokens.back().keyword = keyword;
    m_tokens.back().text = word;
}

void Lexer::number()
{
    const qsizetype start = m_pos;
    bool isDouble = false;
    while (peek().isDigit())
        ++m_pos;
    // A point belongs to the number when a digit follows it; otherwise it is left for a Dot token.
    if (peek() == u'.' && peek(1).isDigit()) {
        isDouble = true;
        ++m_pos;
        while (peek().isDigit())
            ++m_pos;
    }
    // The exponent is taken when a digit follows the e or its sign, so 1e5 and 2e-3 become
    // Doubles. In a bare 1e the position stays at the e, which the name check below refuses.
    if (peek().toLower() == u'e') {
        qsizetype at = 1;
        if (peek(at) == u'+' || peek(at) == u'-')
            ++at;
        if (peek(at).isDigit()) {
            isDouble = true;
            m_pos += at;
            while (peek().isDigit())
                ++m_pos;
        }
    }
    if (isNameChar(peek()))
        throw CompileError{
            m_line, Err::InvalidNumber,
            QStringLiteral("Invalid number: %1").arg(m_source.mid(start, m_pos - start + 1))};
    const QString text = m_source.mid(start, m_pos - start);
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw CompileError{m_line, Err::InvalidNumber,
                           QStringLiteral("Invalid number: %1").arg(text)};
    // Whole numbers up to 2147483647 are Integers. 2147483648 becomes a Double, also in
    // -2147483648, since the minus is a token of its own.
    const bool fitsInteger = !isDouble && value <= 2147483647.0;
    add(fitsInteger ? Tok::Integer : Tok::Double);
    m_tokens.back().integer = fitsInteger ? qint32(value) : 0;
    m_tokens.back().number = value;
    m_tokens.back().text = text;
}

// &h1F, &b101, &o17: up to 32 bits, read as a two's-complement Integer.
void Lexer::radixNumber(int radix)
{
    const qsizetype start = m_pos;
    m_pos += 2;
    quint64 value = 0;
    while (m_pos < m_source.size() && digitValue(m_source[m_pos]) < radix) {
        value = value * quint64(radix) + quint64(digitValue(m_source[m_pos]));
        ++m_pos;
        // Stopping once the value passes 32 bits keeps the 64-bit sum from overflowing, however
        // many digits follow.
        if (value > 0xFFFFFFFFull)
            break;
    }
    if (value > 0xFFFFFFFFull || isNameChar(peek()))
        throw CompileError{
            m_line, Err::InvalidNumber,
            QStringLiteral("Invalid number: %1").arg(m_source.mid(start, m_pos - start + 1))};
    add(Tok::Integer);
    // &h7FFFFFFF gives 2147483647 and &hFFFFFFFF gives -1; number holds the same signed value.
    m_tokens.back().integer = qint32(quint32(value));
    m_tokens.back().number = double(qint32(quint32(value)));
    m_tokens.back().text = m_source.mid(start, m_pos - start);
}

void Lexer::string()
{
    QString text;
    ++m_pos;
    for (;;) {
        if (atLineEnd(m_pos))
            throw CompileError{m_line, Err::UnclosedString,
                               QStringLiteral("The string has no closing quote.")};
        const QChar c = m_source[m_pos++];
        if (c == u'"') {
            // A doubled quote stands for one quote in the text and does not end the string: "a""b"
            // gives a"b.
            if (peek() != u'"')
                break;
            ++m_pos;
        }
        text.append(c);
    }
    add(Tok::String);
    m_tokens.back().text = text;
}

void Lexer::symbol()
{
    const QChar c = peek();
    const QChar d = peek(1);
    // The two-character operators are tried first, or <= would be cut into < and =.
    if (c == u'<' && d == u'>')
        return addSymbol(Sym::NotEqual, 2);
    if (c == u'<' && d == u'=')
        return addSymbol(Sym::LessEqual, 2);
    if (c == u'>' && d == u'=')
        return addSymbol(Sym::GreaterEqual, 2);
    switch (c.unicode()) {
    case u'+':
        return addSymbol(Sym::Plus, 1);
    case u'-':
        return addSymbol(Sym::Minus, 1);
    case u'*':
        return addSymbol(Sym::Times, 1);
    case u'/':
        return addSymbol(Sym::Slash, 1);
    case u'\\':
        return addSymbol(Sym::Backslash, 1);
    case u'^':
        return addSymbol(Sym::Caret, 1);
    case u'&':
        return addSymbol(Sym::Ampersand, 1);
    case u'=':
        return addSymbol(Sym::Equal, 1);
    case u'<':
        return addSymbol(Sym::Less, 1);
    case u'>':
        return addSymbol(Sym::Greater, 1);
    case u'(':
        return addSymbol(Sym::LeftParen, 1);
    case u')':
        return addSymbol(Sym::RightParen, 1);
    case u',':
        return addSymbol(Sym::Comma, 1);
    case u'.':
        return addSymbol(Sym::Dot, 1);
    default:
        throw CompileError{m_line, Err::InvalidCharacter,
                           QStringLiteral("Invalid character: %1").arg(c)};
    }
}

} // namespace qls
