#include "qlscript/Runtime.h"

#include "framework/Seams.h"
#include "qlscript/QLScript.h"

#include <QCoreApplication>

#include <pthread.h>

namespace qls {
namespace {

// Turns between two looks at the stop request and the clock.
constexpr int pollInterval = 256;
constexpr int eventLoopMs = 50;
// Stack kept free below the deepest script call, for the C++ frames of one
// statement and for whatever the program does when the run ends.
constexpr size_t stackReserve = 1024 * 1024;

// The lowest stack address a script call may use on this thread.
const char* stackLimit()
{
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return nullptr;
    void* low = nullptr;
    size_t size = 0;
    const bool ok = pthread_attr_getstack(&attributes, &low, &size) == 0;
    pthread_attr_destroy(&attributes);
    if (!ok || size <= 2 * stackReserve)
        return nullptr;
    return static_cast<const char*>(low) + stackReserve;
}

} // namespace

Runtime::Runtime(QLScript* engine, int globalCount)
    : globals(size_t(globalCount)), m_engine(engine), m_countdown(pollInterval),
      m_stackLimit(stackLimit())
{
    m_sinceEvents.start();
}

void Runtime::enterCall()
{
    ++m_depth;
    const char probe = 0;
    if (m_depth > QLScript::maxCallDepth || (m_stackLimit && &probe < m_stackLimit))
        throw QLScriptError::stackOverflow(
            QStringLiteral("The calls nest too deeply (recursion without end?)."));
    tick();
}

void Runtime::poll()
{
    m_countdown = pollInterval;
    if (m_sinceEvents.elapsed() >= eventLoopMs) {
        m_sinceEvents.restart();
        if (QCoreApplication::instance())
            Seams::doEvents();
    }
    if (Seams::userCancelled())
        throw QLScriptError::stopped();
}

void Runtime::print(const QString& text)
{
    if (m_engine)
        m_engine->Print(text);
}

QString Runtime::input(const QString& prompt)
{
    return m_engine ? m_engine->Input(prompt) : QString();
}

} // namespace qls
