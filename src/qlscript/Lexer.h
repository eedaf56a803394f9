#pragma once

#include "qlscript/Token.h"

namespace qls {

// Cuts a source into tokens. Line ends (CR, LF, CRLF) become Newline tokens
// except after a continuation " _"; comments vanish. Throws CompileError.
class Lexer
{
public:
    explicit Lexer(const QString& source);
    std::vector<Token> tokens();

private:
    QChar peek(qsizetype ahead = 0) const;
    bool atLineEnd(qsizetype at) const;
    void skipLineEnd();
    void skipToLineEnd();
    bool continuation();
    void add(Tok kind);
    void addSymbol(Sym symbol, int length);
    void name();
    void number();
    void radixNumber(int radix);
    void string();
    void symbol();

    const QString& m_source;
    qsizetype m_pos = 0;
    int m_line = 0;
    std::vector<Token> m_tokens;
};

} // namespace qls
