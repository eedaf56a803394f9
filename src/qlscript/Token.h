#pragma once

#include <QString>

#include <vector>

namespace qls {

// Keywords in the order of keywordNames().
enum class Kw : quint8 {
    None,
    And,
    As,
    Boolean,
    ByRef,
    ByVal,
    Case,
    Const,
    Continue,
    Dim,
    Do,
    Double,
    Each,
    Else,
    ElseIf,
    End,
    Exit,
    False,
    For,
    Function,
    If,
    In,
    Integer,
    Is,
    Loop,
    Mod,
    Next,
    Nil,
    Not,
    Or,
    Print,
    Redim,
    Rem,
    Return,
    Select,
    Step,
    String,
    Sub,
    Then,
    To,
    True,
    Until,
    Wend,
    While,
    Xor
};

enum class Tok : quint8 { End, Newline, Colon, Name, Keyword, Integer, Double, String, Symbol };

// Symbols; the two-character ones are <>, <= and >=.
enum class Sym : quint8 {
    None,
    Plus,
    Minus,
    Times,
    Slash,
    Backslash,
    Caret,
    Ampersand,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    LeftParen,
    RightParen,
    Comma,
    Dot
};

struct Token
{
    Tok kind = Tok::End;
    Kw keyword = Kw::None;
    Sym symbol = Sym::None;
    int line = 0;
    qint32 integer = 0;
    double number = 0;
    QString text; // the name as written, or the string's contents
};

// Every keyword's spelling, indexed by Kw (entry 0 is empty).
const std::vector<QString>& keywordNames();
QString describe(const Token& token);

} // namespace qls
