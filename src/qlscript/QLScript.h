#pragma once

#include "qlscript/QLScriptContext.h"
#include "qlscript/QLScriptError.h"

#include <optional>

namespace qls {
class Runtime;
struct Program;
} // namespace qls

// The QLScript engine. Set Source (and Context when the script calls into the
// program), then Run: it compiles the whole source and, when that succeeds,
// executes it on the calling thread until the script ends, stops or fails.
// Lines in the events are counted from 0. The engine derives from
// QLScriptContext so that a class can serve as engine and as context.
class QLScript : public QLScriptContext
{
public:
    QLScript() = default;
    ~QLScript() override = default;
    QLScript(const QLScript&) = delete;
    QLScript& operator=(const QLScript&) = delete;

    QString Source;
    QLScriptContext* Context = nullptr; // not owned

    void Run();

    static constexpr int maxCallDepth = 2000;
    static constexpr int maxNestedRuns = 16;
    // The most a run's texts and arrays may take, in bytes; a preference.
    static inline qint64 memoryLimit = qint64(1) << 30;

protected:
    // One call per compile error; nothing runs after one.
    virtual void CompilerError(int line, int errorNumber, const QString& message);
    // The run stops at the failing line after this call.
    virtual void RuntimeError(int line, const QLScriptError& error);
    virtual void Print(const QString& text);
    virtual QString Input(const QString& prompt);

private:
    friend class qls::Runtime;

    struct Failure
    {
        int line;
        QLScriptError error;
    };
    // Runs the compiled program; its values are freed when this returns.
    std::optional<Failure> execute(const qls::Program& program);
};
