/*
 * Walks the token list for the parsers, with one position that next() advances and seek() can set.
 * The accept methods consume a token only if it matches and report whether they did; the expect
 * methods build on them or on the same checks and throw a CompileError at the current token's line
 * instead. Nothing moves past the last token, so looking ahead near the end needs no bounds check
 * by the caller.
 */
#include "qlscript/Cursor.h"

#include "qlscript/CompileError.h"

namespace qls {

// The list needs at least one token, because peek() falls back on the last one.
Cursor::Cursor(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

const Token& Cursor::peek(size_t ahead) const
{
    const size_t at = std::min(m_pos + ahead, m_tokens.size() - 1);
    return m_tokens[at];
}

const Token& Cursor::next()
{
    // Taken before the position moves, so the token returned is the one just consumed. On the last
    // token the position stays, and further calls return it again.
    const Token& token = peek();
    if (m_pos + 1 < m_tokens.size())
        ++m_pos;
    return token;
}

bool Cursor::isKeyword(Kw keyword, size_t ahead) const
{
    const Token& token = peek(ahead);
    return token.kind == Tok::Keyword && token.keyword == keyword;
}

bool Cursor::acceptKeyword(Kw keyword)
{
    if (!isKeyword(keyword))
        return false;
    next();
    return true;
}

void Cursor::expectKeyword(Kw keyword)
{
    // keywordNames() is indexed by the enum value, so its order has to follow Kw.
    if (!acceptKeyword(keyword))
        unexpected(QStringLiteral("\"%1\"").arg(keywordNames()[size_t(keyword)]));
}

bool Cursor::isSymbol(Sym symbol) const
{
    return peek().kind == Tok::Symbol && peek().symbol == symbol;
}

bool Cursor::acceptSymbol(Sym symbol)
{
    if (!isSymbol(symbol))
        return false;
    next();
    return true;
}

// spelling serves only the error message; the match is made on symbol.
void Cursor::expectSymbol(Sym symbol, const char* spelling)
{
    if (!acceptSymbol(symbol))
        unexpected(QStringLiteral("\"%1\"").arg(QLatin1String(spelling)));
}

QString Cursor::expectName()
{
    if (peek().kind != Tok::Name) {
        const bool keyword = peek().kind == Tok::Keyword;
        throw CompileError{
            line(), Err::NameExpected,
            keyword ? QStringLiteral("A name expected; %1 is a keyword.").arg(describe(peek()))
                    : QStringLiteral("A name expected, found %1.").arg(describe(peek()))};
    }
    return next().text;
}

bool Cursor::atEndOfStatement() const
{
    const Tok kind = peek().kind;
    // Only tests and consumes nothing. Else counts while elseEndsStatement is above 0; being a
    // counter, it can be raised and lowered by nested readers.
    return kind == Tok::Newline || kind == Tok::Colon || kind == Tok::End ||
           (elseEndsStatement > 0 && isKeyword(Kw::Else));
}

void Cursor::expectEndOfStatement()
{
    if (!atEndOfStatement())
        throw CompileError{
            line(), Err::EndOfStatementExpected,
            QStringLiteral("The end of the statement expected, found %1.").arg(describe(peek()))};
}

bool Cursor::atStatementStart() const
{
    if (m_pos == 0)
        return true;
    // Judged by the token before the position, so it also holds right after a seek().
    const Tok before = m_tokens[m_pos - 1].kind;
    return before == Tok::Newline || before == Tok::Colon;
}

void Cursor::unexpected(const QString& expected) const
{
    throw CompileError{line(), Err::Missing,
                       QStringLiteral("%1 expected, found %2.").arg(expected, describe(peek()))};
}

} // namespace qls
