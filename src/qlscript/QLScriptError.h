#pragma once

#include <QString>

#include <exception>

// A run-time error of a script: its kind ("OutOfBoundsException" ...) and a
// message. Context methods may throw it to fail with a kind of their choice;
// any other exception they throw reaches the script as a "RuntimeException".
class QLScriptError : public std::exception
{
public:
    QLScriptError(const QString& kind, const QString& message);

    const QString& kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

    static QLScriptError nilObject();
    static QLScriptError outOfBounds(qsizetype index, qsizetype ubound);
    static QLScriptError divisionByZero();
    static QLScriptError stackOverflow(const QString& message);
    static QLScriptError stopped();

private:
    QString m_kind;
    QString m_message;
    QByteArray m_what;
};
