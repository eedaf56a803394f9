#pragma once

#include "qlscript/Code.h"
#include "qlscript/Cursor.h"

class QLScriptContext;

namespace qls {

class Names;

// Reads expressions and calls into typed nodes, resolving every name:
// variables and constants first, then the script's Subs and Functions, the
// context's methods and the built-in functions.
class ExpressionParser
{
public:
    ExpressionParser(Cursor& cursor, Names& names, const QLScriptContext* context);

    // An expression with a value (a Sub call is refused).
    ExprP expression();
    ExprP expression(T wanted);
    ExprList parenthesizedArguments();
    // The arguments of a call statement, with or without parentheses.
    ExprList statementArguments();
    bool callable(const QString& name) const;
    // A call of name with these arguments; a Sub call has the type Nothing.
    ExprP call(const QString& name, int line, ExprList arguments);
    // a(i) and a.Member after a variable or a call.
    ExprP postfix(ExprP e);

private:
    ExprP orLevel();
    ExprP andLevel();
    ExprP notLevel();
    ExprP comparison();
    ExprP additive();
    ExprP modLevel();
    ExprP intDivision();
    ExprP multiplicative();
    ExprP unary();
    ExprP power();
    ExprP powerOperand();
    ExprP primary();
    ExprP name();
    ExprP valued(ExprP e, int line);
    ExprP member(ExprP array, int line);

    Cursor& m_cursor;
    Names& m_names;
    const QLScriptContext* m_context;
    int m_depth = 0;
};

} // namespace qls
