#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The types a script value can have. Arrays are one-dimensional and 0-based;
// Nil is the type of the literal Nil and of "no array".
enum class QLScriptType : quint8 {
    Nothing,
    Integer,
    Double,
    Boolean,
    String,
    Nil,
    IntegerArray,
    DoubleArray,
    BooleanArray,
    StringArray
};

bool isArrayType(QLScriptType type);
bool isNumericType(QLScriptType type);
QLScriptType elementType(QLScriptType arrayType);
QLScriptType arrayTypeOf(QLScriptType element);
QString typeName(QLScriptType type);

struct QLScriptValue;
using QLScriptArray = QList<QLScriptValue>;
using QLScriptArrayRef = std::shared_ptr<QLScriptArray>;

// One value. The type is known where the value is used, so only the field of
// that type is meaningful; keeping all fields side by side avoids boxing.
struct QLScriptValue
{
    qint32 i = 0;
    double d = 0;
    bool b = false;
    QString s;
    QLScriptArrayRef a; // null for Nil

    static QLScriptValue integer(qint32 v);
    static QLScriptValue number(double v);
    static QLScriptValue boolean(bool v);
    static QLScriptValue string(const QString& v);
    static QLScriptValue array(QLScriptArrayRef v);
    static QLScriptValue stringArray(const QStringList& list);
    // The default value of a type: 0, False, "", or a new empty array.
    static QLScriptValue defaultOf(QLScriptType type);

    std::optional<QStringList> toStringList() const;
};
