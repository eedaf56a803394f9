#pragma once

#include "qlscript/QLScriptValue.h"

#include <QElapsedTimer>

#include <vector>

class QLScript;
class QLScriptError;

namespace qls {

// The state of one run: its globals, the line being executed, the call depth,
// and the pacing of the stop check and of the event loop.
class Runtime
{
public:
    // engine may be null while the compiler folds constants.
    Runtime(QLScript* engine, int globalCount);

    std::vector<QLScriptValue> globals;
    int currentLine = 0;

    // Called at every loop turn and call.
    void tick()
    {
        if (--m_countdown <= 0)
            poll();
    }
    void enterCall();
    void leaveCall() { --m_depth; }

    void print(const QString& text);
    QString input(const QString& prompt);

private:
    void poll();

    QLScript* m_engine;
    int m_countdown = 0;
    int m_depth = 0;
    const char* m_stackLimit = nullptr;
    QElapsedTimer m_sinceEvents;
};

// Keeps the call depth balanced when a call ends by an error.
class CallGuard
{
public:
    explicit CallGuard(Runtime& runtime) : m_runtime(runtime) { runtime.enterCall(); }
    ~CallGuard() { m_runtime.leaveCall(); }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

private:
    Runtime& m_runtime;
};

} // namespace qls
