/*
 * Compiles expressions by recursive descent, reading tokens from the shared cursor and returning a
 * tree of typed nodes. Each precedence level has one method that calls the next tighter one for
 * its operands, from Or and Xor down through And, Not, comparison, addition, Mod, integer
 * division, multiplication, signs and powers to primary. The binary levels loop, so operators of
 * equal rank group from the left. Names become variables or calls, and types are checked and
 * converted while the tree is built, so an error is thrown as a CompileError with its line. The
 * nesting counter and the cursor are shared by all the methods, which therefore must run in source
 * order.
 */
#include "qlscript/ExpressionParser.h"

#include "qlscript/Builtins.h"
#include "qlscript/CompileError.h"
#include "qlscript/ExprNodes.h"
#include "qlscript/Names.h"
#include "qlscript/Operators.h"
#include "qlscript/QLScriptContext.h"

namespace qls {
namespace {

// Parentheses, Not and signs may nest this deep.
constexpr int maxDepth = 100;

// Counts one nesting level for the scope it lives in. It refers to the parser's own counter, so it
// must not outlive the parser, and a copy would count down twice.
class DepthGuard
{
public:
    DepthGuard(int& depth, int line) : m_depth(depth)
    {
        // Level 100 is accepted and level 101 refused, as the counter is raised before the test.
        if (++m_depth > maxDepth)
            throw CompileError{line, Err::TooComplex,
                               QStringLiteral("The expression nests too deeply.")};
    }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
};

} // namespace

ExpressionParser::ExpressionParser(Cursor& cursor, Names& names, const QLScriptContext* context)
    : m_cursor(cursor), m_names(names), m_context(context)
{
}

ExprP ExpressionParser::expression()
{
    // Taken before parsing, which moves the cursor on, so that an error names the line where the
    // expression starts.
    const int line = m_cursor.line();
    DepthGuard guard(m_depth, line);
    return valued(orLevel(), line);
}

ExprP ExpressionParser::expression(T wanted)
{
    const int line = m_cursor.line();
    return convert(expression(), wanted, line);
}

// Passes the node through unless it is a call without a result. Operators run their operands
// through this before building a node, so that the message is about the Sub and not about a type
// mismatch.
ExprP ExpressionParser::valued(ExprP e, int line)
{
    if (e->type == T::Nothing)
        throw CompileError{line, Err::SubHasNoValue, QStringLiteral("A Sub gives no value.")};
    return e;
}

// Or and Xor share one rank and group from the left: a Or b Xor c is (a Or b) Xor c. And binds
// tighter, so a Or b And c is a Or (b And c).
ExprP ExpressionParser::orLevel()
{
    ExprP e = andLevel();
    while (m_cursor.isKeyword(Kw::Or) || m_cursor.isKeyword(Kw::Xor)) {
        const int line = m_cursor.line();
        const Kw op = m_cursor.next().keyword;
        // Only an operand of an operator is checked here; a lone one passes up as it is and is
        // checked by expression().
        e = logical(op, valued(std::move(e), line), valued(andLevel(), line), line);
    }
    return e;
}

ExprP ExpressionParser::andLevel()
{
    ExprP e = notLevel();
    while (m_cursor.isKeyword(Kw::And)) {
        const int line = m_cursor.line();
        m_cursor.next();
        e = logical(Kw::And, valued(std::move(e), line), valued(notLevel(), line), line);
    }
    return e;
}

// Binds looser than comparison, so Not a = b is Not (a = b). The call to itself allows Not Not a,
// and the guard counts each Not.
ExprP ExpressionParser::notLevel()
{
    if (!m_cursor.isKeyword(Kw::Not))
        return comparison();
    const int line = m_cursor.line();
    DepthGuard guard(m_depth, line);
    m_cursor.next();
    return logicalNot(valued(notLevel(), line), line);
}

ExprP ExpressionParser::comparison()
{
    ExprP e = additive();
    for (;;) {
        const Token& token = m_cursor.peek();
        // Tests a range, so the comparison symbols must stay together in Sym, with Equal first and
        // GreaterEqual last.
        if (token.kind != Tok::Symbol || token.symbol < Sym::Equal ||
            token.symbol > Sym::GreaterEqual)
            return e;
        const int line = token.line;
        const Sym op = m_cursor.next().symbol;
        // The result becomes the left operand of the next comparison: a = b = c is read as (a = b)
        // = c.
        e = binary(op, valued(std::move(e), line), valued(additive(), line), line);
    }
}

// Joining with & has the same rank as + and -, so "a" & 1 + 2 is read as ("a" & 1) + 2; brackets
// are needed to add first.
ExprP ExpressionParser::additive()
{
    ExprP e = modLevel();
    while (m_cursor.isSymbol(Sym::Plus) || m_cursor.isSymbol(Sym::Minus) ||
           m_cursor.isSymbol(Sym::Ampersand)) {
        const int line = m_cursor.line();
        const Sym op = m_cursor.next().symbol;
        e = binary(op, valued(std::move(e), line), valued(modLevel(), line), line);
    }
    return e;
}

ExprP ExpressionParser::modLevel()
{
    ExprP e = intDivision();
    while (m_cursor.isKeyword(Kw::Mod)) {
        const int line = m_cursor.line();
        m_cursor.next();
        e = modulo(valued(std::move(e), line), valued(intDivision(), line), line);
    }
    return e;
}

ExprP ExpressionParser::intDivision()
{
    ExprP e = multiplicative();
    while (m_cursor.isSymbol(Sym::Backslash)) {
        const int line = m_cursor.line();
        m_cursor.next();
        e = binary(Sym::Backslash, valued(std::move(e), line), valued(multiplicative(), line),
                   line);
    }
    return e;
}

// Groups from the left, so 12 / 2 * 3 is 18. The operands come from unary, which is what allows 2
// * -3.
ExprP ExpressionParser::multiplicative()
{
    ExprP e = unary();
    while (m_cursor.isSymbol(Sym::Times) || m_cursor.isSymbol(Sym::Slash)) {
        const int line = m_cursor.line();
        const Sym op = m_cursor.next().symbol;
        e = binary(op, valued(std::move(e), line), valued(unary(), line), line);
    }
    return e;
}

// A sign binds looser than a power: -2 ^ 2 is -(2 ^ 2), so -4. The guard is made only when there
// is a sign, since plain operands pass through here without nesting.
ExprP ExpressionParser::unary()
{
    if (!m_cursor.isSymbol(Sym::Minus) && !m_cursor.isSymbol(Sym::Plus))
        return power();
    const int line = m_cursor.line();
    DepthGuard guard(m_depth, line);
    const bool minus = m_cursor.next().symbol == Sym::Minus;
    ExprP e = valued(unary(), line);
    if (minus)
        return negate(std::move(e), line);
    // A plus changes nothing and leaves no node, so its operand has to be checked here, or +"a"
    // would pass as text.
    if (!isNumericType(e->type))
        throw CompileError{line, Err::TypeMismatch, QStringLiteral("A number expected.")};
    return e;
}

// Powers group from the left as well: 2 ^ 3 ^ 2 is 8 ^ 2, which is 64.
ExprP ExpressionParser::power()
{
    ExprP e = primary();
    while (m_cursor.isSymbol(Sym::Caret)) {
        const int line = m_cursor.line();
        m_cursor.next();
        e = binary(Sym::Caret, valued(std::move(e), line), valued(powerOperand(), line), line);
    }
    return e;
}

// The exponent may carry a sign: 2 ^ -1.
ExprP ExpressionParser::powerOperand()
{
    if (!m_cursor.isSymbol(Sym::Minus) && !m_cursor.isSymbol(Sym::Plus))
        return primary();
    const int line = m_cursor.line();
    DepthGuard guard(m_depth, line);
    const bool minus = m_cursor.next().symbol == Sym::Minus;
    // Calls itself and not power(), so the sign covers one operand only: 2 ^ -3 ^ 2 is (2 ^ -3) ^
    // 2.
    ExprP e = valued(powerOperand(), line);
    // The explicit move is needed because e stands inside a conditional expression, where the
    // implicit move of a returned local does not apply.
    return minus ? negate(std::move(e), line) : std::move(e);
}

ExprP ExpressionParser::primary()
{
    // This reference is still read after next(), so the cursor must keep its tokens in place while
    // it advances.
    const Token& token = m_cursor.peek();
    switch (token.kind) {
    case Tok::Integer:
        m_cursor.next();
        return std::make_unique<Literal>(T::Integer, V::integer(token.integer));
    case Tok::Double:
        m_cursor.next();
        return std::make_unique<Literal>(T::Double, V::number(token.number));
    case Tok::String:
        m_cursor.next();
        return std::make_unique<Literal>(T::String, V::string(token.text));
    case Tok::Name:
        // Only names and bracketed expressions go through postfix; a literal takes neither an
        // index nor a member.
        return postfix(name());
    case Tok::Keyword:
        if (token.keyword == Kw::True || token.keyword == Kw::False) {
            const bool value = token.keyword == Kw::True;
            m_cursor.next();
            return std::make_unique<Literal>(T::Boolean, V::boolean(value));
        }
        if (token.keyword == Kw::Nil) {
            m_cursor.next();
            return std::make_unique<Literal>(T::Nil, V());
        }
        break;
    case Tok::Symbol:
        if (token.symbol == Sym::LeftParen) {
            m_cursor.next();
            // The full chain starts again inside the brackets, with its own depth guard. No node
            // is made for the brackets, so the inner expression keeps its type and its answer to
            // variable().
            ExprP e = expression();
            m_cursor.expectSymbol(Sym::RightParen, ")");
            return postfix(std::move(e));
        }
        break;
    default:
        break;
    }
    throw CompileError{token.line, Err::ExpressionExpected,
                       QStringLiteral("An expression expected, found %1.").arg(describe(token))};
}

// Variables are looked up before functions, so a declared variable hides a function of the same
// name.
ExprP ExpressionParser::name()
{
    const Token& token = m_cursor.next();
    const QString name = token.text;
    const int line = token.line;
    if (const Symbol* symbol = m_names.lookup(name)) {
        // Inside a function its own name means the result variable, unless a bracket follows: in f
        // = f(n - 1) + 1 the first f is the variable and the second a recursive call.
        if (symbol->kind == Symbol::Result && m_cursor.isSymbol(Sym::LeftParen))
            return call(name, line, parenthesizedArguments());
        return m_names.reference(*symbol);
    }
    // Tested before the arguments are read, so an undeclared name is reported ahead of errors
    // inside its brackets.
    if (!callable(name))
        throw CompileError{line, Err::UnknownName,
                           QStringLiteral("\"%1\" is not declared.").arg(name)};
    ExprList arguments;
    if (m_cursor.isSymbol(Sym::LeftParen))
        arguments = parenthesizedArguments();
    return valued(call(name, line, std::move(arguments)), line);
}

// Loops so that suffixes can follow one another, as in f(1)(2), where name() has used the first
// brackets for the call and the second ones index the array it gave.
ExprP ExpressionParser::postfix(ExprP e)
{
    for (;;) {
        const int line = m_cursor.line();
        if (m_cursor.isSymbol(Sym::LeftParen)) {
            if (!isArrayType(e->type))
                throw CompileError{line, Err::NotAnArray,
                                   QStringLiteral("Only an array takes an index.")};
            m_cursor.next();
            // Converted to Integer here, because Element reads its index with evalInt.
            ExprP index = expression(T::Integer);
            m_cursor.expectSymbol(Sym::RightParen, ")");
            const T element = elementType(e->type);
            e = std::make_unique<Element>(element, std::move(e), std::move(index));
        } else if (m_cursor.isSymbol(Sym::Dot)) {
            e = member(std::move(e), line);
        } else {
            return e;
        }
    }
}

ExprP ExpressionParser::member(ExprP array, int line)
{
    if (!isArrayType(array->type))
        throw CompileError{line, Err::NotAnArray, QStringLiteral("Only an array has members.")};
    m_cursor.next();
    // Lower case makes member names match in any spelling, so the names compared below must be
    // written in lower case.
    const QString name = m_cursor.expectName().toLower();
    if (name == u"ubound")
        return std::make_unique<Ubound>(std::move(array));
    if (name == u"indexof") {
        m_cursor.expectSymbol(Sym::LeftParen, "(");
        // The value is converted to the element type, so the search compares like with like: an
        // Integer sought in a Double array becomes a Double.
        ExprP value = expression(elementType(array->type));
        m_cursor.expectSymbol(Sym::RightParen, ")");
        return std::make_unique<IndexOf>(std::move(array), std::move(value));
    }
    // These names are known but usable only as statements; testing for them gives a clearer
    // message than an unknown member would.
    if (name == u"append" || name == u"insert" || name == u"remove")
        throw CompileError{line, Err::SubHasNoValue,
                           QStringLiteral("%1 gives no value.").arg(name)};
    throw CompileError{line, Err::UnknownArrayMethod,
                       QStringLiteral("An array has no member \"%1\".").arg(name)};
}

// Accepts empty brackets, but a trailing comma fails because an expression must follow it. The
// arguments keep their own types, since the wanted ones are known only once call has found the
// target.
ExprList ExpressionParser::parenthesizedArguments()
{
    ExprList arguments;
    m_cursor.expectSymbol(Sym::LeftParen, "(");
    if (m_cursor.acceptSymbol(Sym::RightParen))
        return arguments;
    do
        arguments.push_back(expression());
    while (m_cursor.acceptSymbol(Sym::Comma));
    m_cursor.expectSymbol(Sym::RightParen, ")");
    return arguments;
}

// "name (a) + b" is one argument, "name (a), b" two, "name(a)" one: the
// parenthesised reading holds only when the statement ends after it.
ExprList ExpressionParser::statementArguments()
{
    if (m_cursor.isSymbol(Sym::LeftParen)) {
        const size_t start = m_cursor.position();
        try {
            ExprList arguments = parenthesizedArguments();
            if (m_cursor.atEndOfStatement())
                return arguments;
        } catch (const CompileError&) {
        }
        // Both readings must start from the same token: for "name (a), b" the first stops at the
        // comma, and the second needs the opening bracket again to read (a) as an expression.
        m_cursor.seek(start);
    }
    ExprList arguments;
    if (m_cursor.atEndOfStatement())
        return arguments;
    do
        arguments.push_back(expression());
    while (m_cursor.acceptSymbol(Sym::Comma));
    return arguments;
}

// Must look in the same places as call, so that a name accepted here finds its target there. The
// context may be null, and then only script functions and built-ins count.
bool ExpressionParser::callable(const QString& name) const
{
    return m_names.findFunction(name) || (m_context && m_context->scriptMethods().contains(name)) ||
           Builtins::exists(name);
}

// Script functions come first, then context methods, then built-ins, so an earlier kind hides a
// later one. The first match is final: a wrong argument count there is an error and does not lead
// to the next kind.
ExprP ExpressionParser::call(const QString& name, int line, ExprList arguments)
{
    if (const Function* function = m_names.findFunction(name)) {
        if (arguments.size() != size_t(function->parameterTypes.size()))
            throw CompileError{line, Err::ArgumentCount,
                               QStringLiteral("%1 takes %2 arguments, not %3.")
                                   .arg(function->name)
                                   .arg(function->parameterTypes.size())
                                   .arg(arguments.size())};
        for (size_t k = 0; k < arguments.size(); ++k) {
            const T wanted = function->parameterTypes[qsizetype(k)];
            // A ByRef argument is passed as the variable itself only when the types are equal. An
            // Integer variable given for a ByRef Double is converted instead, so the callee works
            // on a temporary value and the variable keeps its own.
            const bool reference = function->byRef[qsizetype(k)] && arguments[k]->variable() &&
                                   arguments[k]->type == wanted;
            if (!reference)
                arguments[k] = convert(std::move(arguments[k]), wanted, line);
        }
        return std::make_unique<CallScript>(*function, std::move(arguments), line);
    }
    if (m_context && m_context->scriptMethods().contains(name)) {
        // The form is chosen by the number of arguments alone; their types play no part and are
        // converted to those of the form found.
        auto method = m_context->scriptMethods().find(name, int(arguments.size()));
        if (!method)
            throw CompileError{line, Err::ArgumentCount,
                               QStringLiteral("No form of %1 takes %2 arguments.")
                                   .arg(name)
                                   .arg(arguments.size())};
        for (size_t k = 0; k < arguments.size(); ++k)
            arguments[k] = convert(std::move(arguments[k]), method->parameters[qsizetype(k)], line);
        return std::make_unique<CallMethod>(std::move(method), std::move(arguments), line);
    }
    if (Builtins::exists(name))
        return Builtins::call(name, std::move(arguments), line);
    // name() has already tested callable, so this serves callers that come here without that test.
    throw CompileError{line, Err::UnknownName, QStringLiteral("\"%1\" is not declared.").arg(name)};
}

} // namespace qls
