#pragma once

#include "qlscript/QLScript.h"
#include "qlscript/QLScriptValue.h"

#include <QElapsedTimer>

#include <limits>
#include <vector>

namespace qls {

// The state of one run: its globals, the line being executed, the call depth,
// the pacing of the stop check and of the event loop, and the memory the
// run's strings and arrays take, with those of the runs it was started in.
class Runtime
{
public:
    // engine may be null while the compiler folds constants.
    Runtime(QLScript* engine, int globalCount);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    std::vector<QLScriptValue> globals;
    int currentLine = 0;

    // Called at every loop turn and call.
    void tick()
    {
        if (--m_countdown <= 0)
            poll();
    }
    void enterCall()
    {
        ++m_depth;
        // The frame, not a local: the address sanitizer may keep locals on a
        // stack of its own.
        const auto* frame = static_cast<const char*>(__builtin_frame_address(0));
        if (m_depth > QLScript::maxCallDepth || (m_stackLimit && frame < m_stackLimit))
            callsTooDeep();
        tick();
    }
    void leaveCall() { --m_depth; }

    // Counts the bytes of a text or array the run makes. Counting alone knows
    // nothing of what is freed, so every so many bytes the heap is measured:
    // a run holding more than the engine's memory limit stops.
    void charge(qint64 bytes)
    {
        m_charged += bytes;
        if (m_charged >= m_nextMeasure)
            measureMemory(bytes);
    }
    // Measures at once: a block of that many bytes is about to be made while
    // what it replaces is still held.
    void reserve(qint64 bytes)
    {
        m_charged += bytes;
        measureMemory(bytes);
    }

    void print(const QString& text);
    QString input(const QString& prompt);

private:
    [[noreturn]] static void callsTooDeep();
    void poll();
    void measureMemory(qint64 pending);

    QLScript* m_engine;
    int m_countdown = 0;
    int m_depth = 0;
    const char* m_stackLimit = nullptr;
    QElapsedTimer m_sinceEvents;
    qint64 m_charged = 0;
    qint64 m_nextMeasure = std::numeric_limits<qint64>::max();
    qint64 m_measureStep = 0;
    qint64 m_heapAtStart = 0;
};

// The bytes of the program's heap in use now.
qint64 heapInUse();
// Gives the heap's free pages back to the system, as after a run that held
// much: malloc keeps them otherwise, and the program stays that large.
void returnFreedMemory();

// The bytes a value of that type holds beyond its own record.
qint64 footprint(QLScriptType type, const QLScriptValue& value);
inline qint64 textBytes(qsizetype characters)
{
    return qint64(characters) * qint64(sizeof(QChar));
}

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
