/*
 * Evaluates the expression nodes of a compiled script, above all the three kinds of call.
 * CallScript runs a Sub or Function of the script with fresh Locals, CallMethod calls into a
 * method table and turns foreign exceptions into script errors, and CallBuiltin runs a function
 * chosen by the compiler. All evaluate their arguments from left to right in the caller's frame
 * before the callee starts. The calls also keep the Runtime's current line and its charge for
 * results up to date.
 */
#include "qlscript/ExprNodes.h"

#include "framework/NumberFunctions.h"

#include <QVarLengthArray>

#include <cstddef>
#include <limits>
#include <memory>

namespace qls {

// Cuts the fraction off, so -3.7 gives -3; NaN and the infinities give 0.
qint32 truncateToInteger(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double truncated = std::trunc(value);
    // The bound lies just inside the range of qint64, where the cast is defined. The low 32 bits
    // are kept, so values wrap: 2147483648.0 gives -2147483648 and 4294967297.0 gives 1.
    if (std::fabs(truncated) < 9.2e18)
        return qint32(quint32(quint64(qint64(truncated))));
    return truncated < 0 ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
}

int localSlot(const Expr& e)
{
    const int key = e.variableKey();
    // The key holds the storage kind from bit 28 up and the slot in the 28 bits below. Negative
    // keys, which mean no variable, must be ruled out before the shift.
    return key >= 0 && Storage(key >> 28) == Storage::Local ? key & 0x0FFFFFFF : -1;
}

// Boxes the result of the typed method. Those methods by default call evalValue() in turn, so a
// node class must override one side or the two recurse without end.
V Expr::evalValue(Frame& f) const
{
    switch (type) {
    case T::Integer:
        return V::integer(evalInt(f));
    case T::Double:
        return V::number(evalDouble(f));
    case T::Boolean:
        return V::boolean(evalBool(f));
    case T::String:
        return V::string(evalString(f));
    case T::Nothing:
    // The node is not evaluated here; one of these types that has an effect must override
    // evalValue(), as the calls do.
    case T::Nil:
        return V();
    default:
        return V::array(evalArray(f));
    }
}

QString ToText::evalString(Frame& f) const
{
    switch (a->type) {
    case T::Integer:
        return QString::number(a->evalInt(f));
    case T::Double:
        return m_precise ? CStr(a->evalDouble(f)) : Str(a->evalDouble(f));
    case T::Boolean:
        return CStr(a->evalBool(f));
    default:
        return a->evalString(f);
    }
}

qint32 IndexOf::evalInt(Frame& f) const
{
    // Evaluated before the array is fetched: the pointer may come without a reference of its own,
    // and this expression may run script code that changes the array.
    const V wanted = b->evalValue(f);
    QLScriptArrayRef keep;
    const QLScriptArray& array = existing(a->arrayPointer(f, keep));
    const T element = elementType(a->type);
    for (qsizetype k = 0; k < array.size(); ++k) {
        // Compares only the field of the element type. A NaN is therefore never found, and texts
        // match by TextEquals.
        const V& item = array[k];
        const bool same = element == T::Integer   ? item.i == wanted.i
                          : element == T::Double  ? item.d == wanted.d
                          : element == T::Boolean ? item.b == wanted.b
                                                  : TextEquals(item.s, wanted.s);
        if (same)
            return qint32(k);
    }
    return -1;
}

CallScript::CallScript(const Function& function, ExprList arguments, int line)
    : Expr(function.result), m_function(function), m_arguments(std::move(arguments)), m_line(line),
      m_arrayResult(isArrayType(function.result))
{
    for (const ExprP& argument : m_arguments)
        height = std::max(height, argument->height + 1);
}

namespace {

// Scalars go straight into their field, without a boxed copy.
void store(V& slot, const Expr& value, Frame& frame)
{
    // Sets only the field of the value's static type, which suffices because the slot is a fresh
    // local.
    switch (value.type) {
    case T::Integer:
        slot.i = value.evalInt(frame);
        break;
    case T::Double:
        slot.d = value.evalDouble(frame);
        break;
    case T::Boolean:
        slot.b = value.evalBool(frame);
        break;
    default:
        slot = value.evalValue(frame);
        break;
    }
}

// The locals of one call, fresh: on the stack for the few that nearly every
// call has.
class Locals
{
public:
    explicit Locals(int count) : m_count(count)
    {
        // Raw storage, since a V needs construction: up to 6 values live in the object itself, 7
        // or more on the heap. The destructor repeats this test to know whether to free.
        m_values = count <= kOnStack ? reinterpret_cast<V*>(m_onStack)
                                     : static_cast<V*>(::operator new(sizeof(V) * size_t(count)));
        std::uninitialized_value_construct_n(m_values, count);
    }
    ~Locals()
    {
        std::destroy_n(m_values, m_count);
        if (m_count > kOnStack)
            ::operator delete(m_values);
    }
    // m_values may point into the object itself, so a copy would refer to the storage of another.
    Locals(const Locals&) = delete;
    Locals& operator=(const Locals&) = delete;

    V* data() { return m_values; }
    V& operator[](int slot) { return m_values[slot]; }

private:
    static constexpr int kOnStack = 6;
    alignas(V) std::byte m_onStack[kOnStack * sizeof(V)];
    V* m_values;
    int m_count;
};

} // namespace

// Runs the callee and hands read its result slot (null for a Sub) before the
// callee's locals go. The slots are read here: a call can be compiled before
// the body of what it calls.
template <typename Read> auto CallScript::call(Frame& f, Read read) const
{
    const Function& fn = m_function;
    Locals locals(fn.localCount);
    QVarLengthArray<V*, 4> refs;
    if (fn.refCount > 0)
        refs.resize(fn.refCount);
    const int* const parameter = fn.parameterSlots.constData();
    // The arguments are evaluated in the caller's frame f but stored in the callee's locals.
    for (size_t k = 0; k < m_arguments.size(); ++k) {
        const Expr& argument = *m_arguments[k];
        if (!fn.byRef.at(qsizetype(k))) {
            V& slot = locals[parameter[k]];
            if (argument.type == T::Integer)
                slot.i = argument.evalInt(f);
            else
                store(slot, argument, f);
            continue;
        }
        // A variable is passed as its own storage, so the callee's assignments reach the caller.
        // Anything else, such as x + 1, gets a temporary local, and changes to it vanish with the
        // call.
        V* target = argument.variable() ? argument.lvalue(f) : nullptr;
        if (!target) {
            target = &locals[fn.tempSlots.at(qsizetype(k))];
            *target = argument.evalValue(f);
        }
        // For a ByRef parameter this number is an index into refs, not a local slot.
        refs[parameter[k]] = target;
    }
    // A fresh local already holds the default of every type but arrays.
    if (m_arrayResult && fn.resultSlot >= 0)
        locals[fn.resultSlot] = V::defaultOf(fn.result);
    {
        // The inner block ends the guard once the body has run, before the result is read.
        CallGuard guard(f.rt);
        Frame callee{f.rt, locals.data(), refs.data()};
        run(fn.body, callee);
    }
    // The callee's statements moved the current line; later errors in the calling statement belong
    // to the line of the call.
    f.rt.currentLine = m_line;
    return read(fn.resultSlot >= 0 ? &locals[fn.resultSlot] : nullptr);
}

qint32 CallScript::evalInt(Frame& f) const
{
    // A Sub has no result slot, so it yields the type's default, here and in the methods below.
    return call(f, [](V* result) { return result ? result->i : 0; });
}

double CallScript::evalDouble(Frame& f) const
{
    return call(f, [](V* result) { return result ? result->d : 0.0; });
}

bool CallScript::evalBool(Frame& f) const
{
    return call(f, [](V* result) { return result && result->b; });
}

QString CallScript::evalString(Frame& f) const
{
    // Moving is fine because the locals are destroyed right after; the text is returned by value
    // and outlives them.
    return call(f, [](V* result) { return result ? std::move(result->s) : QString(); });
}

QLScriptArrayRef CallScript::evalArray(Frame& f) const
{
    return call(f, [](V* result) { return result ? std::move(result->a) : QLScriptArrayRef(); });
}

V CallScript::evalValue(Frame& f) const
{
    return call(f, [](V* result) { return result ? std::move(*result) : V(); });
}

CallMethod::CallMethod(QLScriptMethodTable::MethodRef method, ExprList arguments, int line)
    : Expr(method->result), m_method(std::move(method)), m_arguments(std::move(arguments)),
      m_line(line)
{
    for (const ExprP& argument : m_arguments)
        height = std::max(height, argument->height + 1);
}

V CallMethod::evalValue(Frame& f) const
{
    QList<V> arguments;
    arguments.reserve(qsizetype(m_arguments.size()));
    // Outside the try block, so an error raised by an argument keeps its own line and type.
    for (const ExprP& argument : m_arguments)
        arguments.append(argument->evalValue(f));
    f.rt.tick();
    try {
        V result = m_method->call(arguments);
        f.rt.currentLine = m_line;
        // Charged only after the method has returned, when the size of its result is known.
        f.rt.charge(footprint(type, result));
        return result;
    } catch (const QLScriptError&) {
        // Script errors pass through unchanged apart from the line; the handlers below wrap
        // anything else as a RuntimeException, so a script sees one kind of error.
        f.rt.currentLine = m_line;
        throw;
    } catch (const std::exception& e) {
        f.rt.currentLine = m_line;
        throw QLScriptError(QStringLiteral("RuntimeException"), QString::fromUtf8(e.what()));
    } catch (...) {
        f.rt.currentLine = m_line;
        throw QLScriptError(QStringLiteral("RuntimeException"),
                            QStringLiteral("The method %1 failed.").arg(m_method->name));
    }
}

CallBuiltin::CallBuiltin(T type, BuiltinFunction function, ExprList arguments, bool pure)
    : Expr(type), m_function(function), m_arguments(std::move(arguments)), m_pure(pure)
{
    for (const ExprP& argument : m_arguments)
        height = std::max(height, argument->height + 1);
}

V CallBuiltin::evalValue(Frame& f) const
{
    // A plain array without a count goes to the function, which relies on the compiler having
    // matched the number and types of the arguments.
    QVarLengthArray<V, 4> arguments(qsizetype(m_arguments.size()));
    for (size_t k = 0; k < m_arguments.size(); ++k)
        arguments[qsizetype(k)] = m_arguments[k]->evalValue(f);
    V result = m_function(f, arguments.data());
    // Only texts and text arrays are charged, since their size depends on the input.
    if (type == T::String)
        f.rt.charge(textBytes(result.s.size()));
    else if (type == T::StringArray)
        f.rt.charge(footprint(type, result));
    return result;
}

bool CallBuiltin::constant() const
{
    if (!m_pure)
        return false;
    // With no arguments the loop finds nothing against it, so EndOfLine is constant.
    for (const ExprP& argument : m_arguments) {
        if (!argument->constant())
            return false;
    }
    return true;
}

// Weaker than constant(): an argument may vary between evaluations as long as evaluating it
// changes nothing.
bool CallBuiltin::pure() const
{
    if (!m_pure)
        return false;
    for (const ExprP& argument : m_arguments) {
        if (!argument->pure())
            return false;
    }
    return true;
}

} // namespace qls
