#include "qlscript/ExprNodes.h"

#include "framework/NumberFunctions.h"

#include <QVarLengthArray>

#include <limits>

namespace qls {

qint32 truncateToInteger(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double truncated = std::trunc(value);
    if (std::fabs(truncated) < 9.2e18)
        return qint32(quint32(quint64(qint64(truncated))));
    return truncated < 0 ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
}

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
    const V wanted = b->evalValue(f);
    QLScriptArrayRef keep;
    const QLScriptArray& array = existing(a->arrayPointer(f, keep));
    const T element = elementType(a->type);
    for (qsizetype k = 0; k < array.size(); ++k) {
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
    : Expr(function.result), m_function(function), m_arguments(std::move(arguments)), m_line(line)
{
    for (const ExprP& argument : m_arguments)
        height = std::max(height, argument->height + 1);
}

V CallScript::evalValue(Frame& f) const
{
    // Scalars go straight into their field, without a boxed copy.
    auto store = [](V& slot, const Expr& value, Frame& frame) {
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
    };
    const Function& fn = m_function;
    QVarLengthArray<V, 8> locals(fn.localCount);
    QVarLengthArray<V*, 4> refs(fn.refCount);
    for (size_t k = 0; k < m_arguments.size(); ++k) {
        const Expr& argument = *m_arguments[k];
        const int at = fn.parameterSlots[qsizetype(k)];
        if (!fn.byRef[qsizetype(k)]) {
            store(locals[at], argument, f);
            continue;
        }
        V* target = argument.variable() ? argument.lvalue(f) : nullptr;
        if (!target) {
            target = &locals[fn.tempSlots[qsizetype(k)]];
            *target = argument.evalValue(f);
        }
        refs[at] = target;
    }
    if (fn.resultSlot >= 0)
        locals[fn.resultSlot] = V::defaultOf(fn.result);
    {
        CallGuard guard(f.rt);
        Frame callee{f.rt, locals.data(), refs.data()};
        run(fn.body, callee);
    }
    f.rt.currentLine = m_line;
    return fn.resultSlot >= 0 ? std::move(locals[fn.resultSlot]) : V();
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
    for (const ExprP& argument : m_arguments)
        arguments.append(argument->evalValue(f));
    f.rt.tick();
    try {
        V result = m_method->call(arguments);
        f.rt.currentLine = m_line;
        f.rt.charge(footprint(type, result));
        return result;
    } catch (const QLScriptError&) {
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
    QVarLengthArray<V, 4> arguments(qsizetype(m_arguments.size()));
    for (size_t k = 0; k < m_arguments.size(); ++k)
        arguments[qsizetype(k)] = m_arguments[k]->evalValue(f);
    V result = m_function(f, arguments.data());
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
    for (const ExprP& argument : m_arguments) {
        if (!argument->constant())
            return false;
    }
    return true;
}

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
