/*
 * Builds the run-time errors that script code can meet, each with a kind and a readable message.
 * The static functions only return the error, so the caller has to throw it.
 */
#include "qlscript/QLScriptError.h"

// The UTF-8 text is built here and kept as a member, because what() hands out a pointer into it
// that must last as long as the exception.
QLScriptError::QLScriptError(const QString& kind, const QString& message)
    : m_kind(kind), m_message(message), m_what((kind + QStringLiteral(": ") + message).toUtf8())
{
}

QLScriptError QLScriptError::nilObject()
{
    return QLScriptError(QStringLiteral("NilObjectException"),
                         QStringLiteral("The array does not exist (Nil)."));
}

QLScriptError QLScriptError::outOfBounds(qsizetype index, qsizetype ubound)
{
    return QLScriptError(
        QStringLiteral("OutOfBoundsException"),
        QStringLiteral("Index %1 is outside the array (0 to %2).").arg(index).arg(ubound));
}

QLScriptError QLScriptError::divisionByZero()
{
    return QLScriptError(QStringLiteral("DivisionByZeroException"),
                         QStringLiteral("Division by zero."));
}

QLScriptError QLScriptError::stackOverflow(const QString& message)
{
    return QLScriptError(QStringLiteral("StackOverflowException"), message);
}

QLScriptError QLScriptError::stopped()
{
    return QLScriptError(QStringLiteral("ScriptStoppedException"),
                         QStringLiteral("The script was stopped."));
}
