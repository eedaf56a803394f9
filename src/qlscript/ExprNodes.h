/*
 * Evaluates script expressions as a tree: a node gets its result by asking its operand nodes for
 * theirs, with the Frame passed down as the only run-time state. Variable nodes read the frame's
 * locals and references or the runtime's globals, while operators combine typed results and throw
 * QLScriptError when they have none. The compiler picks the node class by operand type, and the
 * specialised Integer nodes save virtual calls when an operand is a constant or a local. Nodes are
 * shared by all running calls of a function, so results belong in locals of the evaluating method,
 * not in members. Binary nodes that need both operands evaluate the left one first, because a call
 * in either may change what the other reads.
 */
#pragma once

#include "qlscript/Code.h"
#include "qlscript/QLScriptError.h"
#include "qlscript/QLScriptMethodTable.h"

#include "framework/TextFunctions.h"

#include <cmath>

// Expression nodes. Operands are already converted to the operator's type by
// the compiler, so every node reads its operands through one typed method.
namespace qls {

// A fixed value. The typed methods read one field of the value without checking it against the
// node's type, so the type given to the constructor must match the field that was filled.
class Literal : public Expr
{
public:
    Literal(T type, V value) : Expr(type), m_value(std::move(value)) {}
    qint32 evalInt(Frame&) const override { return m_value.i; }
    double evalDouble(Frame&) const override { return m_value.d; }
    bool evalBool(Frame&) const override { return m_value.b; }
    QString evalString(Frame&) const override { return m_value.s; }
    QLScriptArrayRef evalArray(Frame&) const override { return m_value.a; }
    V evalValue(Frame&) const override { return m_value; }
    // A literal of an array type is kept out of constant folding, since arrays are objects
    // compared by identity and not plain values.
    bool constant() const override { return !isArrayType(type); }
    const V& value() const { return m_value; }

private:
    V m_value;
};

// The numbers of the enumerators go into variableKey, so they must stay distinct and small.
enum class Storage : quint8 { Global, Local, Ref };

// A variable named by its slot. The storage is a template argument, so the choice of where to look
// is made at compile time and a read costs one indexed access.
template <Storage S> class Var : public Expr
{
public:
    Var(T type, int slot) : Expr(type), m_slot(slot) {}
    // Gives the variable itself and not a copy, so reads and assignments share this one path. For
    // Ref the slot holds a pointer to a variable that lives elsewhere, and a write through it
    // changes that variable.
    V& at(Frame& f) const
    {
        if constexpr (S == Storage::Global)
            return f.rt.globals[size_t(m_slot)];
        else if constexpr (S == Storage::Local)
            return f.locals[m_slot];
        else
            return *f.refs[m_slot];
    }
    qint32 evalInt(Frame& f) const override { return at(f).i; }
    double evalDouble(Frame& f) const override { return at(f).d; }
    bool evalBool(Frame& f) const override { return at(f).b; }
    QString evalString(Frame& f) const override { return at(f).s; }
    QLScriptArrayRef evalArray(Frame& f) const override { return at(f).a; }
    // The pointer is borrowed: the variable owns the array, so the keep argument stays unused. It
    // is good only until the variable is assigned another array, so no script code may run between
    // taking and using it.
    QLScriptArray* arrayPointer(Frame& f, QLScriptArrayRef&) const override
    {
        return at(f).a.get();
    }
    V evalValue(Frame& f) const override { return at(f); }
    V* lvalue(Frame& f) const override { return &at(f); }
    bool assignable() const override { return true; }
    bool variable() const override { return true; }
    // Pure although the value may change between two reads: the answer says that reading has no
    // side effect, not that the result can be computed once. That second promise is constant().
    bool pure() const override { return true; }
    // Puts the storage above bit 28 and the slot below it, so equal slots of different storage get
    // different keys: local slot 3 gives 0x10000003, global slot 3 gives 3. Slots must stay below
    // 2^28.
    int variableKey() const override { return int(S) << 28 | m_slot; }

private:
    int m_slot;
};

// A node with one operand.
class Unary : public Expr
{
public:
    // The height is one more than that of the operand, read through the member because the
    // parameter has already been moved from.
    Unary(T type, ExprP operand) : Expr(type), a(std::move(operand)) { height = a->height + 1; }
    bool constant() const override { return a->constant(); }
    bool pure() const override { return a->pure(); }

protected:
    ExprP a;
};

// A node with two operands.
class Binary : public Expr
{
public:
    Binary(T type, ExprP left, ExprP right) : Expr(type), a(std::move(left)), b(std::move(right))
    {
        // The taller operand decides: heights 1 and 4 give 5. A left-to-right chain of operators
        // therefore gains one level for each operator.
        height = std::max(a->height, b->height) + 1;
    }
    bool constant() const override { return a->constant() && b->constant(); }
    bool pure() const override { return a->pure() && b->pure(); }

protected:
    ExprP a;
    ExprP b;
};

// Widens an Integer; a double holds every 32-bit integer exactly, so nothing is lost.
class IntToDouble : public Unary
{
public:
    explicit IntToDouble(ExprP operand) : Unary(T::Double, std::move(operand)) {}
    double evalDouble(Frame& f) const override { return a->evalInt(f); }
};

qint32 truncateToInteger(double value);

class DoubleToInt : public Unary
{
public:
    explicit DoubleToInt(ExprP operand) : Unary(T::Integer, std::move(operand)) {}
    qint32 evalInt(Frame& f) const override { return truncateToInteger(a->evalDouble(f)); }
};

// Any scalar as text, as Str (or CStr, when precise) shows it.
class ToText : public Unary
{
public:
    ToText(ExprP operand, bool precise) : Unary(T::String, std::move(operand)), m_precise(precise)
    {
    }
    QString evalString(Frame& f) const override;

private:
    bool m_precise;
};

// Integer arithmetic wraps as 32-bit two's complement.
struct IntOps
{
    // The sum is taken on unsigned values, where wrapping is defined, because signed overflow is
    // undefined in C++: 2147483647 + 1 gives -2147483648.
    static qint32 add(qint32 x, qint32 y) { return qint32(quint32(x) + quint32(y)); }
    static qint32 sub(qint32 x, qint32 y) { return qint32(quint32(x) - quint32(y)); }
    static qint32 mul(qint32 x, qint32 y) { return qint32(quint32(x) * quint32(y)); }
    static qint32 div(qint32 x, qint32 y)
    {
        if (y == 0)
            throw QLScriptError::divisionByZero();
        // Dividing the smallest integer by -1 overflows and can trap in the processor. Subtracting
        // from zero gives the same result for other values and wraps here: -2147483648 stays
        // -2147483648.
        if (y == -1)
            return sub(0, x);
        return x / y;
    }
    // The remainder takes the sign of the left operand: -7 Mod 2 gives -1.
    static qint32 mod(qint32 x, qint32 y)
    {
        if (y == 0)
            throw QLScriptError::divisionByZero();
        // The remainder by -1 is zero for any x, and answering at once avoids the overflow that x
        // % -1 has for the smallest integer.
        if (y == -1)
            return 0;
        return x % y;
    }
    static qint32 bitAnd(qint32 x, qint32 y) { return x & y; }
    static qint32 bitOr(qint32 x, qint32 y) { return x | y; }
    static qint32 bitXor(qint32 x, qint32 y) { return x ^ y; }
};

// The Double counterparts. Division and remainder refuse a zero divisor instead of giving an
// infinity or NaN; overflow elsewhere follows the usual floating-point rules.
struct DoubleOps
{
    static double add(double x, double y) { return x + y; }
    static double sub(double x, double y) { return x - y; }
    static double mul(double x, double y) { return x * y; }
    static double div(double x, double y)
    {
        // Negative zero compares equal to zero and is refused too; a NaN divisor is not and gives
        // NaN.
        if (y == 0)
            throw QLScriptError::divisionByZero();
        return x / y;
    }
    static double mod(double x, double y)
    {
        if (y == 0)
            throw QLScriptError::divisionByZero();
        // fmod keeps the fraction and the sign of the left operand: -7.5 and 2 give -1.5.
        return std::fmod(x, y);
    }
    static double pow(double x, double y) { return std::pow(x, y); }
};

// The operation is a template argument, so one class serves all Integer operators and the call of
// Op can be inlined.
template <qint32 (*Op)(qint32, qint32)> class IntBinary : public Binary
{
public:
    IntBinary(ExprP l, ExprP r) : Binary(T::Integer, std::move(l), std::move(r)) {}
    qint32 evalInt(Frame& f) const override
    {
        // The left value goes into a variable first, because C++ leaves the order of evaluating
        // two function arguments open and a call on either side may have effects.
        const qint32 x = a->evalInt(f);
        return Op(x, b->evalInt(f));
    }
};

// An Integer operator whose right operand is a constant.
template <qint32 (*Op)(qint32, qint32)> class IntBinaryConstant : public Unary
{
public:
    IntBinaryConstant(ExprP l, qint32 r) : Unary(T::Integer, std::move(l)), m_right(r) {}
    qint32 evalInt(Frame& f) const override { return Op(a->evalInt(f), m_right); }

private:
    qint32 m_right;
};

// The slot of a local variable node, or -1 for any other node: operators on
// a local Integer read it straight from the frame.
int localSlot(const Expr& e);

// An Integer operator on a local variable and a constant.
template <qint32 (*Op)(qint32, qint32)> class IntLocalConstant : public Expr
{
public:
    IntLocalConstant(int slot, qint32 r) : Expr(T::Integer), m_slot(slot), m_right(r) {}
    // Reads the Integer field without looking at the type, so the slot must belong to an Integer
    // local, which localSlot by itself does not tell.
    qint32 evalInt(Frame& f) const override { return Op(f.locals[m_slot].i, m_right); }
    bool pure() const override { return true; }

private:
    int m_slot;
    qint32 m_right;
};

template <double (*Op)(double, double)> class DoubleBinary : public Binary
{
public:
    DoubleBinary(ExprP l, ExprP r) : Binary(T::Double, std::move(l), std::move(r)) {}
    double evalDouble(Frame& f) const override
    {
        const double x = a->evalDouble(f);
        return Op(x, b->evalDouble(f));
    }
};

// The longest text a script may build, so that a runaway loop fails with a
// run-time error before it exhausts the memory of the program.
constexpr qsizetype maxTextLength = 64 * 1024 * 1024;

// Call this before building the text, so that the failure comes before the allocation. A length of
// exactly 67108864 characters still passes.
inline void checkJoinedLength(qsizetype a, qsizetype b)
{
    if (a + b > maxTextLength)
        throw QLScriptError(
            QStringLiteral("OutOfMemoryException"),
            QStringLiteral("The text would grow beyond %1 characters.").arg(maxTextLength));
}

// Joins two texts. The left text is taken as a non-const copy so that the right one can be
// appended to it and the result returned without a third string.
class Concat : public Binary
{
public:
    Concat(ExprP l, ExprP r) : Binary(T::String, std::move(l), std::move(r)) {}
    QString evalString(Frame& f) const override
    {
        QString x = a->evalString(f);
        const QString y = b->evalString(f);
        checkJoinedLength(x.size(), y.size());
        // The bytes of the joined text are charged to the runtime before the append, and after the
        // length check has bounded the amount.
        f.rt.charge(textBytes(x.size() + y.size()));
        return x.append(y);
    }
    // For s = s + x, which appends in place.
    const Expr& left() const { return *a; }
    const Expr& right() const { return *b; }
    // Hands the operand over and leaves a null pointer behind. After this or takeLeft the node
    // must not be evaluated or asked for constant() or pure(), which both follow the pointer.
    ExprP takeRight() { return std::move(b); }
    ExprP takeLeft() { return std::move(a); }
};

enum class Cmp : quint8 { Eq, Ne, Lt, Gt, Le, Ge };

// Applies the operator to two values of one type. With a constant op, as in the Integer nodes, the
// switch can fold to a single comparison. For doubles a NaN makes each case false except Ne.
template <typename X> bool compare(Cmp op, const X& x, const X& y)
{
    switch (op) {
    case Cmp::Eq:
        return x == y;
    case Cmp::Ne:
        return x != y;
    case Cmp::Lt:
        return x < y;
    case Cmp::Gt:
        return x > y;
    case Cmp::Le:
        return x <= y;
    case Cmp::Ge:
        return x >= y;
    }
    // Reached only by a value outside the enumeration; it gives the function a result on every
    // path.
    return false;
}

template <Cmp Op> class IntCompare : public Binary
{
public:
    IntCompare(ExprP l, ExprP r) : Binary(T::Boolean, std::move(l), std::move(r)) {}
    bool evalBool(Frame& f) const override
    {
        const qint32 x = a->evalInt(f);
        return compare(Op, x, b->evalInt(f));
    }
};

// An Integer comparison whose right operand is a constant.
template <Cmp Op> class IntCompareConstant : public Unary
{
public:
    IntCompareConstant(ExprP l, qint32 r) : Unary(T::Boolean, std::move(l)), m_right(r) {}
    bool evalBool(Frame& f) const override { return compare(Op, a->evalInt(f), m_right); }

private:
    qint32 m_right;
};

// An Integer comparison of a local variable with a constant.
template <Cmp Op> class IntCompareLocalConstant : public Expr
{
public:
    IntCompareLocalConstant(int slot, qint32 r) : Expr(T::Boolean), m_slot(slot), m_right(r) {}
    bool evalBool(Frame& f) const override { return compare(Op, f.locals[m_slot].i, m_right); }
    bool pure() const override { return true; }

private:
    int m_slot;
    qint32 m_right;
};

// An Integer comparison of two local variables.
template <Cmp Op> class IntCompareLocals : public Expr
{
public:
    IntCompareLocals(int left, int right) : Expr(T::Boolean), m_left(left), m_right(right) {}
    bool evalBool(Frame& f) const override
    {
        // Both reads are plain slot accesses that run no script code, so their order cannot
        // matter.
        return compare(Op, f.locals[m_left].i, f.locals[m_right].i);
    }
    bool pure() const override { return true; }

private:
    int m_left;
    int m_right;
};

// An Integer comparison of any operand with a local variable.
template <Cmp Op> class IntCompareWithLocal : public Unary
{
public:
    IntCompareWithLocal(ExprP l, int right) : Unary(T::Boolean, std::move(l)), m_right(right) {}
    bool evalBool(Frame& f) const override
    {
        // The left operand first: a call in it may change the local ByRef.
        const qint32 x = a->evalInt(f);
        return compare(Op, x, f.locals[m_right].i);
    }
    // Unary would answer for the left operand alone, so 5 > i would count as constant and be
    // folded although i changes at run time.
    bool constant() const override { return false; }

private:
    int m_right;
};

// The operator is a member here and not a template argument, so one class covers all six
// comparisons at the price of a switch at run time.
class DoubleCompare : public Binary
{
public:
    DoubleCompare(Cmp op, ExprP l, ExprP r)
        : Binary(T::Boolean, std::move(l), std::move(r)), m_op(op)
    {
    }
    bool evalBool(Frame& f) const override
    {
        const double x = a->evalDouble(f);
        return compare(m_op, x, b->evalDouble(f));
    }

private:
    Cmp m_op;
};

// Text comparison ignores letter case.
class StringCompare : public Binary
{
public:
    StringCompare(Cmp op, ExprP l, ExprP r)
        : Binary(T::Boolean, std::move(l), std::move(r)), m_op(op)
    {
    }
    bool evalBool(Frame& f) const override
    {
        const QString x = a->evalString(f);
        // TextCompare gives a negative, zero or positive number, and comparing that with 0 applies
        // the operator: for Le, a result of -1 gives -1 <= 0, which is true.
        return compare(m_op, TextCompare(x, b->evalString(f)), 0);
    }

private:
    Cmp m_op;
};

class BoolCompare : public Binary
{
public:
    BoolCompare(bool equal, ExprP l, ExprP r)
        : Binary(T::Boolean, std::move(l), std::move(r)), m_equal(equal)
    {
    }
    bool evalBool(Frame& f) const override
    {
        const bool x = a->evalBool(f);
        // The outer comparison turns the answer round for "not equal": with m_equal false, True
        // and False give (false) == false, which is true.
        return (x == b->evalBool(f)) == m_equal;
    }

private:
    bool m_equal;
};

// Arrays compare by identity; Nil equals only Nil.
class ArrayCompare : public Binary
{
public:
    ArrayCompare(bool equal, ExprP l, ExprP r)
        : Binary(T::Boolean, std::move(l), std::move(r)), m_equal(equal)
    {
    }
    bool evalBool(Frame& f) const override
    {
        // x keeps its own reference while the right operand runs, so the left array stays in
        // existence even if a call there reassigns its variable.
        const QLScriptArrayRef x = a->evalArray(f);
        return (x == b->evalArray(f)) == m_equal;
    }
    bool constant() const override { return false; }

private:
    bool m_equal;
};

// The right operand runs only when the left is true, so a guard on the left can protect an index
// or a division on the right.
class AndAlso : public Binary
{
public:
    AndAlso(ExprP l, ExprP r) : Binary(T::Boolean, std::move(l), std::move(r)) {}
    bool evalBool(Frame& f) const override { return a->evalBool(f) && b->evalBool(f); }
};

// The right operand runs only when the left is false, so side effects of a call there may not
// happen.
class OrElse : public Binary
{
public:
    OrElse(ExprP l, ExprP r) : Binary(T::Boolean, std::move(l), std::move(r)) {}
    bool evalBool(Frame& f) const override { return a->evalBool(f) || b->evalBool(f); }
};

// Unlike AndAlso and OrElse it always needs both operands.
class BoolXor : public Binary
{
public:
    BoolXor(ExprP l, ExprP r) : Binary(T::Boolean, std::move(l), std::move(r)) {}
    bool evalBool(Frame& f) const override
    {
        const bool x = a->evalBool(f);
        return x != b->evalBool(f);
    }
};

class BoolNot : public Unary
{
public:
    explicit BoolNot(ExprP operand) : Unary(T::Boolean, std::move(operand)) {}
    bool evalBool(Frame& f) const override { return !a->evalBool(f); }
};

// Flips all 32 bits: Not 5 gives -6.
class IntNot : public Unary
{
public:
    explicit IntNot(ExprP operand) : Unary(T::Integer, std::move(operand)) {}
    qint32 evalInt(Frame& f) const override { return ~a->evalInt(f); }
};

class IntNegate : public Unary
{
public:
    explicit IntNegate(ExprP operand) : Unary(T::Integer, std::move(operand)) {}
    // Subtracting from zero wraps, so the smallest integer negates to itself instead of
    // overflowing.
    qint32 evalInt(Frame& f) const override { return IntOps::sub(0, a->evalInt(f)); }
};

class DoubleNegate : public Unary
{
public:
    explicit DoubleNegate(ExprP operand) : Unary(T::Double, std::move(operand)) {}
    // A true sign change: zero becomes negative zero, which 0 - x would not give.
    double evalDouble(Frame& f) const override { return -a->evalDouble(f); }
};

// The array a node gives, or a NilObjectException.
inline QLScriptArray& existing(QLScriptArray* array)
{
    if (!array)
        throw QLScriptError::nilObject();
    return *array;
}

// Checks the index before the access. The error carries the highest valid index, which is -1 for
// an empty array.
inline V& itemAt(QLScriptArray& array, qint32 index)
{
    if (index < 0 || index >= array.size())
        throw QLScriptError::outOfBounds(index, array.size() - 1);
    return array[index];
}

// a(i): reads and names one element. A local array or index is read
// straight from the frame.
class Element : public Expr
{
public:
    Element(T type, ExprP array, ExprP index)
        : Expr(type), m_array(std::move(array)), m_index(std::move(index)),
          m_arraySlot(localSlot(*m_array)), m_indexSlot(localSlot(*m_index))
    {
        height = std::max(m_array->height, m_index->height) + 1;
    }
    // keep holds the array while the element is used, when no variable does.
    V& at(Frame& f, QLScriptArrayRef& keep) const
    {
        // The index is evaluated before the array is fetched. A call in the index may assign the
        // array variable, and a pointer taken earlier would then refer to an array that no longer
        // exists.
        const qint32 index = indexOf(f);
        return itemAt(existing(arrayOf(f, keep)), index);
    }
    // Does what at does, but through a const array, so that reading asks for no writable access to
    // the elements.
    const V& read(Frame& f, QLScriptArrayRef& keep) const
    {
        const qint32 index = indexOf(f);
        const QLScriptArray& array = existing(arrayOf(f, keep));
        if (index < 0 || index >= array.size())
            throw QLScriptError::outOfBounds(index, array.size() - 1);
        return array[index];
    }
    qint32 evalInt(Frame& f) const override
    {
        QLScriptArrayRef keep;
        return read(f, keep).i;
    }
    double evalDouble(Frame& f) const override
    {
        QLScriptArrayRef keep;
        return read(f, keep).d;
    }
    bool evalBool(Frame& f) const override
    {
        QLScriptArrayRef keep;
        return read(f, keep).b;
    }
    QString evalString(Frame& f) const override
    {
        QLScriptArrayRef keep;
        // The text is copied into the result before keep is destroyed, so it outlives an array
        // that only keep was holding.
        return read(f, keep).s;
    }
    V evalValue(Frame& f) const override
    {
        QLScriptArrayRef keep;
        return read(f, keep);
    }
    bool pure() const override { return m_array->pure() && m_index->pure(); }
    // Used at once by an assignment, before anything else runs.
    V* lvalue(Frame& f) const override { return &at(f, m_keep); }
    bool assignable() const override { return true; }

private:
    qint32 indexOf(Frame& f) const
    {
        return m_indexSlot >= 0 ? f.locals[m_indexSlot].i : m_index->evalInt(f);
    }
    // A local array is borrowed straight from its slot and leaves keep empty; any other node may
    // put a reference there to hold a temporary array.
    QLScriptArray* arrayOf(Frame& f, QLScriptArrayRef& keep) const
    {
        return m_arraySlot >= 0 ? f.locals[m_arraySlot].a.get() : m_array->arrayPointer(f, keep);
    }

    ExprP m_array;
    ExprP m_index;
    int m_arraySlot;
    int m_indexSlot;
    // Holds a temporary array for as long as the pointer from lvalue is in use; the next lvalue
    // call on this node may replace it. Reads use a local reference instead and leave no array
    // held. It is mutable because evaluation is const.
    mutable QLScriptArrayRef m_keep;
};

// The highest index, one less than the size: 3 elements give 2, an empty array gives -1, and Nil
// raises the exception from existing.
class Ubound : public Unary
{
public:
    explicit Ubound(ExprP array) : Unary(T::Integer, std::move(array)) {}
    qint32 evalInt(Frame& f) const override
    {
        QLScriptArrayRef keep;
        return qint32(existing(a->arrayPointer(f, keep)).size()) - 1;
    }
    bool constant() const override { return false; }
};

// a.IndexOf(x): the first index of x, -1 when absent; text ignores case.
class IndexOf : public Binary
{
public:
    IndexOf(ExprP array, ExprP value) : Binary(T::Integer, std::move(array), std::move(value)) {}
    qint32 evalInt(Frame& f) const override;
    bool constant() const override { return false; }
};

// A call of a Sub or Function of the script. Each typed evaluation reads
// the result straight from the callee's result slot.
class CallScript : public Expr
{
public:
    CallScript(const Function& function, ExprList arguments, int line);
    qint32 evalInt(Frame& f) const override;
    double evalDouble(Frame& f) const override;
    bool evalBool(Frame& f) const override;
    QString evalString(Frame& f) const override;
    QLScriptArrayRef evalArray(Frame& f) const override;
    V evalValue(Frame& f) const override;

private:
    // Shared by the typed methods: read picks what to take from the finished callee's result, so
    // the return type follows from it.
    template <typename Read> auto call(Frame& f, Read read) const;

    // Held by reference, so the Function must outlive the tree and must not move in memory once a
    // call to it has been compiled.
    const Function& m_function;
    ExprList m_arguments;
    int m_line;
    bool m_arrayResult;
};

// A call of a method of the context.
class CallMethod : public Expr
{
public:
    CallMethod(QLScriptMethodTable::MethodRef method, ExprList arguments, int line);
    V evalValue(Frame& f) const override;

private:
    QLScriptMethodTable::MethodRef m_method;
    ExprList m_arguments;
    int m_line;
};

using BuiltinFunction = V (*)(Frame&, const V* arguments);

// A call of a built-in function; the arguments are already of its types.
class CallBuiltin : public Expr
{
public:
    CallBuiltin(T type, BuiltinFunction function, ExprList arguments, bool pure);
    V evalValue(Frame& f) const override;
    bool constant() const override;
    bool pure() const override;

private:
    BuiltinFunction m_function;
    ExprList m_arguments;
    bool m_pure;
};

} // namespace qls
