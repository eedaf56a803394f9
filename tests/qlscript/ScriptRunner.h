/*
 * Runs script source for a test and keeps the outcome in public fields. run() clears the last
 * output and errors, hands the source to the engine and calls Run(); the overrides below are the
 * engine's way back, filling the fields as it compiles and runs.
 */
#pragma once

#include "qlscript/QLScript.h"

#include <QStringList>

// An engine that records what a run printed and the errors it raised.
class ScriptRunner : public QLScript
{
public:
    struct Failure
    {
        // Stays -1 when no error was reported, which tells a clean run from a failed one.
        int line = -1;
        int number = 0;
        QString kind;
        QString message;
    };

    // Runs source and answers the printed lines joined by "|".
    QString run(const QString& source)
    {
        printed.clear();
        compileError = Failure();
        runtimeError = Failure();
        Source = source;
        Run();
        return printed.join(u'|');
    }

    QStringList printed;
    QStringList inputs;
    Failure compileError;
    Failure runtimeError;
    // Adds up over several runs, as run() does not reset it, while compileError holds the last
    // report.
    int compileErrorCount = 0;

protected:
    void CompilerError(int line, int errorNumber, const QString& message) override
    {
        ++compileErrorCount;
        compileError = {line, errorNumber, QString(), message};
    }
    void RuntimeError(int line, const QLScriptError& error) override
    {
        // Runtime errors are told apart by kind, so number stays 0.
        runtimeError = {line, 0, error.kind(), error.message()};
    }
    void Print(const QString& text) override { printed.append(text); }
    QString Input(const QString& prompt) override
    {
        // Prompts join the printed lines, so the answer of run() shows where input was asked for.
        printed.append(QStringLiteral("?") + prompt);
        return inputs.isEmpty() ? QString() : inputs.takeFirst();
    }
};
