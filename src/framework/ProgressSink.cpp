/*
 * Keeps one program-wide pointer to the sink that takes reports; it starts at a silent sink and is
 * never null, so current() dereferences it without a check.
 */
#include "framework/ProgressSink.h"

namespace {

// Keeps the running state only, so a caller's start-stop pairing still holds.
class SilentSink : public ProgressSink
{
public:
    void startProgress(const QString&, const QString&, int) override { m_running = true; }
    void updateProgress(const QString&, int) override {}
    void stopProgress() override { m_running = false; }
    bool running() const override { return m_running; }

private:
    bool m_running = false;
};

SilentSink silent;
ProgressSink* installed = &silent;

} // namespace

ProgressSink& ProgressSink::current()
{
    return *installed;
}

void ProgressSink::install(ProgressSink* sink)
{
    installed = sink ? sink : &silent;
}

ScopedProgressSink::ScopedProgressSink(ProgressSink& sink) : m_saved(installed)
{
    ProgressSink::install(&sink);
}

// Nested scopes must end in reverse order of creation, since each puts back the sink it found
// installed.
ScopedProgressSink::~ScopedProgressSink()
{
    ProgressSink::install(m_saved);
}
