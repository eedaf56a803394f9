#pragma once

#include "qlscript/QLScriptError.h"
#include "qlscript/QLScriptValue.h"

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// One script-callable method of a context: its name, parameter types, result
// type (Nothing for a statement-only method) and the C++ callable. The engine
// hands the callable exactly one value per parameter, already of its type.
struct QLScriptMethod
{
    using Callable = std::function<QLScriptValue(const QList<QLScriptValue>&)>;
    QString name;
    QList<QLScriptType> parameters;
    QLScriptType result = QLScriptType::Nothing;
    Callable call;
};

namespace QLScriptBinding {

// How a C++ type crosses the boundary: Integer (int), Double, Boolean, String,
// and String arrays (QStringList, or std::optional<QStringList> where "no
// array" is a valid value).
template <typename T> struct Conv;
template <> struct Conv<int>
{
    static constexpr QLScriptType type = QLScriptType::Integer;
    static int from(const QLScriptValue& v) { return v.i; }
    static QLScriptValue to(int v) { return QLScriptValue::integer(v); }
};
template <> struct Conv<double>
{
    static constexpr QLScriptType type = QLScriptType::Double;
    static double from(const QLScriptValue& v) { return v.d; }
    static QLScriptValue to(double v) { return QLScriptValue::number(v); }
};
template <> struct Conv<bool>
{
    static constexpr QLScriptType type = QLScriptType::Boolean;
    static bool from(const QLScriptValue& v) { return v.b; }
    static QLScriptValue to(bool v) { return QLScriptValue::boolean(v); }
};
template <> struct Conv<QString>
{
    static constexpr QLScriptType type = QLScriptType::String;
    static QString from(const QLScriptValue& v) { return v.s; }
    static QLScriptValue to(const QString& v) { return QLScriptValue::string(v); }
};
template <> struct Conv<std::optional<QStringList>>
{
    static constexpr QLScriptType type = QLScriptType::StringArray;
    static std::optional<QStringList> from(const QLScriptValue& v) { return v.toStringList(); }
    static QLScriptValue to(const std::optional<QStringList>& v)
    {
        return v ? QLScriptValue::stringArray(*v) : QLScriptValue();
    }
};
template <> struct Conv<QStringList>
{
    static constexpr QLScriptType type = QLScriptType::StringArray;
    static QStringList from(const QLScriptValue& v)
    {
        if (!v.a)
            throw QLScriptError::nilObject();
        return *v.toStringList();
    }
    static QLScriptValue to(const QStringList& v) { return QLScriptValue::stringArray(v); }
};
template <> struct Conv<void>
{
    static constexpr QLScriptType type = QLScriptType::Nothing;
};

template <typename T> using Plain = std::remove_cvref_t<T>;

template <typename R, typename... A, typename F, std::size_t... I>
QLScriptMethod::Callable invoker(F f, std::index_sequence<I...>)
{
    return [f](const QList<QLScriptValue>& args) -> QLScriptValue {
        if constexpr (std::is_void_v<R>) {
            f(Conv<Plain<A>>::from(args[I])...);
            return QLScriptValue();
        } else {
            return Conv<Plain<R>>::to(f(Conv<Plain<A>>::from(args[I])...));
        }
    };
}

template <typename R, typename... A, typename F> QLScriptMethod makeMethod(const QString& name, F f)
{
    QLScriptMethod method;
    method.name = name;
    method.parameters = {Conv<Plain<A>>::type...};
    method.result = Conv<Plain<R>>::type;
    method.call = invoker<R, A...>(std::move(f), std::index_sequence_for<A...>());
    return method;
}

template <typename T> struct Signature : Signature<decltype(&T::operator())>
{
};
template <typename C, typename R, typename... A> struct Signature<R (C::*)(A...) const>
{
    template <typename F> static QLScriptMethod make(const QString& name, F f)
    {
        return makeMethod<R, A...>(name, std::move(f));
    }
};
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...)> : Signature<R (C::*)(A...) const>
{
};

} // namespace QLScriptBinding

// The script methods of a context. Names match without regard to case; one
// name may carry several methods with different numbers of parameters.
class QLScriptMethodTable
{
public:
    using MethodRef = std::shared_ptr<const QLScriptMethod>;

    // Adds a method; one with the same name and parameter count is replaced.
    void add(QLScriptMethod method);

    // Adds a lambda or function object; its signature gives the types.
    template <typename F> void add(const QString& name, F callable)
    {
        add(QLScriptBinding::Signature<F>::make(name, std::move(callable)));
    }

    // Adds a member function of object.
    template <typename C, typename R, typename... A>
    void add(const QString& name, C* object, R (C::*member)(A...))
    {
        add(QLScriptBinding::makeMethod<R, A...>(
            name, [object, member](A... args) -> R { return (object->*member)(args...); }));
    }
    template <typename C, typename R, typename... A>
    void add(const QString& name, const C* object, R (C::*member)(A...) const)
    {
        add(QLScriptBinding::makeMethod<R, A...>(
            name, [object, member](A... args) -> R { return (object->*member)(args...); }));
    }

    MethodRef find(const QString& name, int argumentCount) const;
    bool contains(const QString& name) const;
    // The distinct names in the order first added.
    QStringList names() const;

private:
    std::vector<MethodRef> m_methods;
};
