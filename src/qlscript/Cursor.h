#pragma once

#include "qlscript/Token.h"

namespace qls {

// A position in the token list with the checks the parsers share.
class Cursor
{
public:
    explicit Cursor(std::vector<Token> tokens);

    const Token& peek(size_t ahead = 0) const;
    const Token& next();
    size_t position() const { return m_pos; }
    void seek(size_t position) { m_pos = position; }
    int line() const { return peek().line; }

    bool isKeyword(Kw keyword, size_t ahead = 0) const;
    bool acceptKeyword(Kw keyword);
    void expectKeyword(Kw keyword);
    bool isSymbol(Sym symbol) const;
    bool acceptSymbol(Sym symbol);
    void expectSymbol(Sym symbol, const char* spelling);
    QString expectName();

    // The end of a statement: a line end, ":", the end of the script, or
    // Else while a one-line If is being read.
    bool atEndOfStatement() const;
    void expectEndOfStatement();
    bool atStatementStart() const;
    int elseEndsStatement = 0;

    [[noreturn]] void unexpected(const QString& expected) const;

private:
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
};

} // namespace qls
