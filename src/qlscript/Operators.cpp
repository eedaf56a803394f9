/*
 * Picks the node for an operator or conversion from the types of its operands, while the script is
 * compiled, so that types need not be tested again for the chosen operation. The public functions
 * check the types, add implicit conversions where operands differ, and build the node; the
 * operators pass it through checked(), which limits the height of the tree. Where common Integer
 * patterns allow it, arithmetic() and comparison() choose narrower nodes that hold a slot or a
 * literal directly. fold() evaluates a finished tree at once for constants.
 */
#include "qlscript/Operators.h"

#include "qlscript/CompileError.h"
#include "qlscript/ExprNodes.h"

namespace qls {
namespace {

// Trees deeper than this are refused, so that evaluating and freeing them
// never recurses without bound.
constexpr int maxHeight = 1000;
// The longest text, in UTF-16 units, that a constant may hold after folding.
constexpr qsizetype maxFoldedText = 65536;

// Being noreturn, it can end a function that returns an ExprP without a return after it.
[[noreturn]] void mismatch(int line, const QString& what)
{
    throw CompileError{line, Err::TypeMismatch, what};
}

ExprP checked(ExprP e, int line)
{
    if (e->height > maxHeight)
        throw CompileError{line, Err::TooComplex, QStringLiteral("The expression is too long.")};
    return e;
}

// Reads the types of both nodes, so it must be called before either is moved away.
QString operands(const ExprP& a, const ExprP& b)
{
    return QStringLiteral("%1 and %2").arg(typeName(a->type), typeName(b->type));
}

// Two Integers give an Integer operation; as soon as one side is a Double, both are converted and
// DoubleOp runs. The caller must have made sure that both sides are numbers.
template <qint32 (*IntOp)(qint32, qint32), double (*DoubleOp)(double, double)>
ExprP arithmetic(ExprP a, ExprP b, int line)
{
    if (a->type == T::Integer && b->type == T::Integer) {
        if (const auto* literal = dynamic_cast<const Literal*>(b.get())) {
            // With a local variable i, i + 1 becomes one node holding the slot and the 1, and the
            // operand nodes are dropped. A left side without such a slot, as in (i * 2) + 1, stays
            // as a child. A literal on the left, as in 1 + i, takes the general node below.
            if (const int slot = localSlot(*a); slot >= 0)
                return std::make_unique<IntLocalConstant<IntOp>>(slot, literal->value().i);
            return std::make_unique<IntBinaryConstant<IntOp>>(std::move(a), literal->value().i);
        }
        return std::make_unique<IntBinary<IntOp>>(std::move(a), std::move(b));
    }
    a = convert(std::move(a), T::Double, line);
    b = convert(std::move(b), T::Double, line);
    return std::make_unique<DoubleBinary<DoubleOp>>(std::move(a), std::move(b));
}

template <Cmp Op> ExprP comparison(ExprP a, ExprP b, int line)
{
    const T x = a->type;
    const T y = b->type;
    if (x == T::Integer && y == T::Integer) {
        // The slot is read once here and serves the local-with-literal and local-with-local cases
        // below; a negative value means that the left side is no plain local variable.
        const int slot = localSlot(*a);
        if (const auto* literal = dynamic_cast<const Literal*>(b.get())) {
            if (slot >= 0)
                return std::make_unique<IntCompareLocalConstant<Op>>(slot, literal->value().i);
            return std::make_unique<IntCompareConstant<Op>>(std::move(a), literal->value().i);
        }
        if (const int right = localSlot(*b); right >= 0) {
            if (slot >= 0)
                return std::make_unique<IntCompareLocals<Op>>(slot, right);
            return std::make_unique<IntCompareWithLocal<Op>>(std::move(a), right);
        }
        return std::make_unique<IntCompare<Op>>(std::move(a), std::move(b));
    }
    // Reached with at least one Double, since two Integers returned above: 1 < 2.5 compares 1.0
    // with 2.5.
    if (isNumericType(x) && isNumericType(y))
        return std::make_unique<DoubleCompare>(Op, convert(std::move(a), T::Double, line),
                                               convert(std::move(b), T::Double, line));
    if (x == T::String && y == T::String)
        return std::make_unique<StringCompare>(Op, std::move(a), std::move(b));
    // Booleans and arrays have no order, so only = and <> accept them; < on two Booleans ends in
    // the mismatch below.
    const bool equality = Op == Cmp::Eq || Op == Cmp::Ne;
    if (equality && x == T::Boolean && y == T::Boolean)
        return std::make_unique<BoolCompare>(Op == Cmp::Eq, std::move(a), std::move(b));
    const bool xArray = isArrayType(x) || x == T::Nil;
    const bool yArray = isArrayType(y) || y == T::Nil;
    // Arrays must have the same element type, but Nil may stand on either side or on both.
    if (equality && xArray && yArray && (x == y || x == T::Nil || y == T::Nil))
        return std::make_unique<ArrayCompare>(Op == Cmp::Eq, std::move(a), std::move(b));
    mismatch(line, QStringLiteral("%1 cannot be compared.").arg(operands(a, b)));
}

void requireNumbers(const ExprP& a, const ExprP& b, int line)
{
    if (!isNumericType(a->type) || !isNumericType(b->type))
        mismatch(line, QStringLiteral("Numbers expected, found %1.").arg(operands(a, b)));
}

bool scalar(T type)
{
    return type == T::Integer || type == T::Double || type == T::Boolean || type == T::String;
}

ExprP makeBinary(Sym op, ExprP a, ExprP b, int line)
{
    switch (op) {
    case Sym::Plus:
        // + joins text only when both sides are Strings: "a" + 1 is refused, while "a" & 1 turns
        // the number into text first.
        if (a->type == T::String && b->type == T::String)
            return std::make_unique<Concat>(std::move(a), std::move(b));
        requireNumbers(a, b, line);
        return arithmetic<IntOps::add, DoubleOps::add>(std::move(a), std::move(b), line);
    case Sym::Minus:
        requireNumbers(a, b, line);
        return arithmetic<IntOps::sub, DoubleOps::sub>(std::move(a), std::move(b), line);
    case Sym::Times:
        requireNumbers(a, b, line);
        return arithmetic<IntOps::mul, DoubleOps::mul>(std::move(a), std::move(b), line);
    case Sym::Slash:
        requireNumbers(a, b, line);
        return std::make_unique<DoubleBinary<DoubleOps::div>>(
            convert(std::move(a), T::Double, line), convert(std::move(b), T::Double, line));
    case Sym::Backslash:
        requireNumbers(a, b, line);
        return std::make_unique<IntBinary<IntOps::div>>(convert(std::move(a), T::Integer, line),
                                                        convert(std::move(b), T::Integer, line));
    case Sym::Caret:
        requireNumbers(a, b, line);
        return std::make_unique<DoubleBinary<DoubleOps::pow>>(
            convert(std::move(a), T::Double, line), convert(std::move(b), T::Double, line));
    case Sym::Ampersand:
        return std::make_unique<Concat>(toText(std::move(a), line), toText(std::move(b), line));
    case Sym::Equal:
        return comparison<Cmp::Eq>(std::move(a), std::move(b), line);
    case Sym::NotEqual:
        return comparison<Cmp::Ne>(std::move(a), std::move(b), line);
    case Sym::Less:
        return comparison<Cmp::Lt>(std::move(a), std::move(b), line);
    case Sym::Greater:
        return comparison<Cmp::Gt>(std::move(a), std::move(b), line);
    case Sym::LessEqual:
        return comparison<Cmp::Le>(std::move(a), std::move(b), line);
    case Sym::GreaterEqual:
        return comparison<Cmp::Ge>(std::move(a), std::move(b), line);
    default:
        throw CompileError{line, Err::Syntax, QStringLiteral("Unknown operator.")};
    }
}

} // namespace

ExprP convert(ExprP e, T to, int line)
{
    const T from = e->type;
    if (from == to)
        return e;
    if (from == T::Integer && to == T::Double)
        return std::make_unique<IntToDouble>(std::move(e));
    if (from == T::Double && to == T::Integer)
        return std::make_unique<DoubleToInt>(std::move(e));
    // Nil becomes an empty value that carries the wanted array type, so later type checks see a
    // proper array.
    if (from == T::Nil && isArrayType(to))
        return std::make_unique<Literal>(to, V());
    // Tested ahead of the general mismatch so that using a Sub as a value gets a message of its
    // own.
    if (from == T::Nothing)
        throw CompileError{line, Err::SubHasNoValue, QStringLiteral("A Sub gives no value.")};
    mismatch(line, QStringLiteral("%1 expected, found %2.").arg(typeName(to), typeName(from)));
}

ExprP binary(Sym op, ExprP a, ExprP b, int line)
{
    return checked(makeBinary(op, std::move(a), std::move(b), line), line);
}

// Both sides must have the same type: two Booleans give a truth value, two Integers a bitwise
// result, and a mix is refused. An op other than And and Or is taken as Xor, so callers must pass
// one of these three.
ExprP logical(Kw op, ExprP a, ExprP b, int line)
{
    const T x = a->type;
    const T y = b->type;
    if (x == T::Boolean && y == T::Boolean) {
        if (op == Kw::And)
            return checked(std::make_unique<AndAlso>(std::move(a), std::move(b)), line);
        if (op == Kw::Or)
            return checked(std::make_unique<OrElse>(std::move(a), std::move(b)), line);
        return checked(std::make_unique<BoolXor>(std::move(a), std::move(b)), line);
    }
    if (x == T::Integer && y == T::Integer) {
        if (op == Kw::And)
            return checked(std::make_unique<IntBinary<IntOps::bitAnd>>(std::move(a), std::move(b)),
                           line);
        if (op == Kw::Or)
            return checked(std::make_unique<IntBinary<IntOps::bitOr>>(std::move(a), std::move(b)),
                           line);
        return checked(std::make_unique<IntBinary<IntOps::bitXor>>(std::move(a), std::move(b)),
                       line);
    }
    mismatch(line, QStringLiteral("Booleans or Integers expected, found %1.").arg(operands(a, b)));
}

// Mod shares arithmetic() with + and -, so 7 Mod 2 stays an Integer, while 7.5 Mod 2 converts the
// 2 and gives a Double.
ExprP modulo(ExprP a, ExprP b, int line)
{
    requireNumbers(a, b, line);
    return checked(arithmetic<IntOps::mod, DoubleOps::mod>(std::move(a), std::move(b), line), line);
}

ExprP negate(ExprP a, int line)
{
    if (a->type == T::Integer)
        return checked(std::make_unique<IntNegate>(std::move(a)), line);
    if (a->type == T::Double)
        return checked(std::make_unique<DoubleNegate>(std::move(a)), line);
    mismatch(line, QStringLiteral("A number expected, found %1.").arg(typeName(a->type)));
}

ExprP logicalNot(ExprP a, int line)
{
    if (a->type == T::Boolean)
        return checked(std::make_unique<BoolNot>(std::move(a)), line);
    if (a->type == T::Integer)
        return checked(std::make_unique<IntNot>(std::move(a)), line);
    mismatch(line,
             QStringLiteral("A Boolean or Integer expected, found %1.").arg(typeName(a->type)));
}

ExprP toText(ExprP a, int line, bool precise)
{
    // Text passes without a new node. assignment() in the parser depends on this to recognize s =
    // s & t.
    if (a->type == T::String)
        return a;
    if (!scalar(a->type))
        mismatch(line, QStringLiteral("%1 cannot be shown as text.").arg(typeName(a->type)));
    return checked(std::make_unique<ToText>(std::move(a), precise), line);
}

// The result is a Literal of the expression's type; the parser casts it to Literal without a
// further check.
ExprP fold(ExprP e, int line)
{
    // This must come before the evaluation, which runs in a frame without a context or variables:
    // a tree that read a variable would find no storage there.
    if (!e->constant())
        throw CompileError{line, Err::ConstantExpected,
                           QStringLiteral("The value of a constant must be known before the run.")};
    try {
        Runtime runtime(nullptr, 0);
        Frame frame{runtime, nullptr, nullptr};
        V value = e->evalValue(frame);
        if (value.s.size() > maxFoldedText)
            throw CompileError{line, Err::TooComplex, QStringLiteral("The constant is too long.")};
        return std::make_unique<Literal>(e->type, std::move(value));
    } catch (const QLScriptError& error) {
        // An error the evaluation raises becomes a compile error at the line of the constant, so
        // it shows up before the script runs.
        throw CompileError{line, Err::ConstantExpected, error.message()};
    }
}

} // namespace qls
