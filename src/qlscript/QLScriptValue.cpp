/*
 * Describes the script types and builds the values that carry them. A value doesn't record its own
 * type: each factory fills one field and leaves the others at their defaults, and the reader must
 * already know which field counts. Text lists are copied on the way in and out, so script and C++
 * never edit the same list.
 */
#include "qlscript/QLScriptValue.h"

bool isArrayType(QLScriptType type)
{
    // Relies on the order of the enum: the array types must stay together at its end, starting
    // with IntegerArray.
    return type >= QLScriptType::IntegerArray;
}

bool isNumericType(QLScriptType type)
{
    return type == QLScriptType::Integer || type == QLScriptType::Double;
}

QLScriptType elementType(QLScriptType arrayType)
{
    switch (arrayType) {
    case QLScriptType::IntegerArray:
        return QLScriptType::Integer;
    case QLScriptType::DoubleArray:
        return QLScriptType::Double;
    case QLScriptType::BooleanArray:
        return QLScriptType::Boolean;
    case QLScriptType::StringArray:
        return QLScriptType::String;
    default:
        // Nothing marks a type without elements, such as Integer or Nil.
        return QLScriptType::Nothing;
    }
}

QLScriptType arrayTypeOf(QLScriptType element)
{
    switch (element) {
    case QLScriptType::Integer:
        return QLScriptType::IntegerArray;
    case QLScriptType::Double:
        return QLScriptType::DoubleArray;
    case QLScriptType::Boolean:
        return QLScriptType::BooleanArray;
    case QLScriptType::String:
        return QLScriptType::StringArray;
    default:
        return QLScriptType::Nothing;
    }
}

QString typeName(QLScriptType type)
{
    switch (type) {
    case QLScriptType::Nothing:
        return QStringLiteral("nothing");
    case QLScriptType::Integer:
        return QStringLiteral("Integer");
    case QLScriptType::Double:
        return QStringLiteral("Double");
    case QLScriptType::Boolean:
        return QStringLiteral("Boolean");
    case QLScriptType::String:
        return QStringLiteral("String");
    case QLScriptType::Nil:
        return QStringLiteral("Nil");
    default:
        // Array types are named after their element, so StringArray gives "String()". The
        // recursion goes one level deep, as elements are never arrays.
        return typeName(elementType(type)) + QStringLiteral("()");
    }
}

QLScriptValue QLScriptValue::integer(qint32 v)
{
    QLScriptValue value;
    value.i = v;
    return value;
}

QLScriptValue QLScriptValue::number(double v)
{
    QLScriptValue value;
    value.d = v;
    return value;
}

QLScriptValue QLScriptValue::boolean(bool v)
{
    QLScriptValue value;
    value.b = v;
    return value;
}

QLScriptValue QLScriptValue::string(const QString& v)
{
    QLScriptValue value;
    value.s = v;
    return value;
}

QLScriptValue QLScriptValue::array(QLScriptArrayRef v)
{
    QLScriptValue value;
    value.a = std::move(v);
    return value;
}

QLScriptValue QLScriptValue::stringArray(const QStringList& list)
{
    auto items = std::make_shared<QLScriptArray>();
    items->reserve(list.size());
    for (const QString& text : list)
        items->append(string(text));
    return array(std::move(items));
}

QLScriptValue QLScriptValue::defaultOf(QLScriptType type)
{
    // Arrays are held by reference, so a fresh one is made for each call; otherwise two variables
    // would share their elements.
    if (isArrayType(type))
        return array(std::make_shared<QLScriptArray>());
    return QLScriptValue();
}

std::optional<QStringList> QLScriptValue::toStringList() const
{
    // Nil gives no list at all, which callers can tell from the empty list of an empty array.
    if (!a)
        return std::nullopt;
    QStringList list;
    list.reserve(a->size());
    // Only the text field is read, so this suits String arrays; Integer elements would come out as
    // empty texts.
    for (const QLScriptValue& item : *a)
        list.append(item.s);
    return list;
}
