/*
 * Compiles the source afresh on each run, executes the result and hands failures to virtual
 * handlers. Exceptions from execution become a returned value, so the error handler is called only
 * after the runtime is destroyed. A per-thread count of active executions tells the outermost run,
 * which handles stop state and memory, from nested ones.
 */
#include "qlscript/QLScript.h"

#include "framework/SeamsCore.h"
#include "qlscript/CompileError.h"
#include "qlscript/Parser.h"

namespace {

// Runs started inside a running script on this thread.
thread_local int runsInProgress = 0;

class RunCount
{
public:
    RunCount() { ++runsInProgress; }
    ~RunCount() { --runsInProgress; }
    RunCount(const RunCount&) = delete;
    RunCount& operator=(const RunCount&) = delete;
};

} // namespace

void QLScript::Run()
{
    std::unique_ptr<qls::Program> program;
    try {
        program = qls::compile(Source, Context);
    } catch (const qls::CompileError& error) {
        CompilerError(error.line, int(error.number), error.message);
        return;
    }
    // With a limit of 16, the sixteenth nested level sees 15 and proceeds; the next sees 16 and is
    // refused before executing.
    if (runsInProgress >= maxNestedRuns) {
        RuntimeError(0, QLScriptError::stackOverflow(
                            QStringLiteral("Too many scripts run inside each other.")));
        return;
    }
    // A nested run must not clear a stop requested for the scripts around it.
    if (runsInProgress == 0)
        Seams::clearStop();
    std::optional<Failure> failure = execute(*program);
    program.reset();
    // The run's values are gone; a message about them may stay up a while.
    if (runsInProgress == 0)
        qls::returnFreedMemory();
    if (failure)
        RuntimeError(failure->line, failure->error);
}

std::optional<QLScript::Failure> QLScript::execute(const qls::Program& program)
{
    // Declared first, so the count drops only after the runtime is destroyed, also on failure.
    RunCount count;
    // Lives outside the try block so the handlers can still read currentLine.
    qls::Runtime runtime(this, program.globalCount);
    qls::Frame frame{runtime, nullptr, nullptr};
    try {
        qls::run(program.main, frame);
    } catch (const QLScriptError& error) {
        return Failure{runtime.currentLine, error};
    } catch (const std::exception& error) {
        return Failure{runtime.currentLine, QLScriptError(QStringLiteral("RuntimeException"),
                                                          QString::fromUtf8(error.what()))};
    } catch (...) {
        return Failure{runtime.currentLine, QLScriptError(QStringLiteral("RuntimeException"),
                                                          QStringLiteral("The script failed."))};
    }
    return std::nullopt;
}

void QLScript::CompilerError(int, int, const QString&) {}

void QLScript::RuntimeError(int, const QLScriptError&) {}

void QLScript::Print(const QString&) {}

QString QLScript::Input(const QString&)
{
    return QString();
}
