#include "qlscript/Runtime.h"

#include "framework/SeamsCore.h"
#include "qlscript/QLScript.h"

#include <QCoreApplication>

#include <malloc.h>
#include <pthread.h>

// GCC and clang say in their own ways that the address sanitizer is on.
#if defined(__SANITIZE_ADDRESS__)
#define QLS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QLS_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(QLS_ADDRESS_SANITIZER)
// The sanitizer's runtime has it; GCC ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace qls {
namespace {

// Turns between two looks at the stop request and the clock.
constexpr int pollInterval = 256;
constexpr int eventLoopMs = 50;
// Bytes counted between two measurements of the heap: a sixteenth of the
// limit, so a run stops at most that far beyond it, within sensible bounds.
constexpr qint64 leastMeasureStep = 64 * 1024;
constexpr qint64 mostMeasureStep = 64 * 1024 * 1024;
// Stack kept free below the deepest script call, for the C++ frames of one
// statement and for whatever the program does when the run ends.
constexpr size_t stackReserve = 1024 * 1024;

// Runs on this thread that count their memory, and the heap in use when the
// outermost of them began: a run started inside another (a script that runs
// a script, or one started while another yields) shares its allowance.
thread_local int measuredRuns = 0;
thread_local qint64 heapBeforeRuns = 0;

// The lowest stack address a script call may use on this thread.
const char* findStackLimit()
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

// Found once for each thread: finding it reads the process's memory map.
const char* stackLimit()
{
    thread_local const char* const limit = findStackLimit();
    return limit;
}

} // namespace

Runtime::Runtime(QLScript* engine, int globalCount)
    : globals(size_t(globalCount)), m_engine(engine), m_countdown(pollInterval),
      m_stackLimit(stackLimit())
{
    m_sinceEvents.start();
    // Constants folded by the compiler (no engine) are small and never measured.
    if (m_engine) {
        m_measureStep = qBound(leastMeasureStep, QLScript::memoryLimit / 16, mostMeasureStep);
        m_nextMeasure = m_measureStep;
        if (measuredRuns++ == 0)
            heapBeforeRuns = heapInUse();
        m_heapAtStart = heapBeforeRuns;
    }
}

Runtime::~Runtime()
{
    if (m_engine)
        --measuredRuns;
}

void Runtime::measureMemory(qint64 pending)
{
    m_nextMeasure = m_charged + m_measureStep;
    if (heapInUse() - m_heapAtStart + pending > QLScript::memoryLimit)
        throw QLScriptError(QStringLiteral("OutOfMemoryException"),
                            QStringLiteral("The script's texts and arrays would take more than "
                                           "%1 MB of memory (the setting \"scriptmemorylimit\" "
                                           "of the preferences file).")
                                .arg(QLScript::memoryLimit / (1024 * 1024)));
}

qint64 heapInUse()
{
#if defined(QLS_ADDRESS_SANITIZER)
    // The sanitizer's allocator replaces malloc's, whose figures stay at zero.
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    // The blocks in use only: the freed ones malloc keeps for later would
    // otherwise count against the next run.
    const struct mallinfo2 heap = mallinfo2();
    return qint64(heap.uordblks + heap.hblkhd);
#endif
}

void returnFreedMemory()
{
#if !defined(QLS_ADDRESS_SANITIZER)
    malloc_trim(0);
#endif
}

qint64 footprint(QLScriptType type, const QLScriptValue& value)
{
    if (type == QLScriptType::String)
        return textBytes(value.s.size());
    if (!isArrayType(type) || !value.a)
        return 0;
    qint64 bytes = qint64(value.a->size()) * qint64(sizeof(QLScriptValue));
    if (type == QLScriptType::StringArray) {
        for (const QLScriptValue& item : *value.a)
            bytes += textBytes(item.s.size());
    }
    return bytes;
}

void Runtime::callsTooDeep()
{
    throw QLScriptError::stackOverflow(
        QStringLiteral("The calls nest too deeply (recursion without end?)."));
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

// The host may show the text or prompt and wait for the user, who can ask
// for a stop meanwhile: the next loop turn or call looks at once.
void Runtime::print(const QString& text)
{
    if (m_engine)
        m_engine->Print(text);
    m_countdown = 0;
}

QString Runtime::input(const QString& prompt)
{
    const QString answer = m_engine ? m_engine->Input(prompt) : QString();
    m_countdown = 0;
    return answer;
}

} // namespace qls
