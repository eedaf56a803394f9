#pragma once

#include <QString>

// Where the save/load driver and other long operations report their steps.
// The program installs one that shows the progress window; until then, and in
// tools and tests that have no windows, reports go nowhere.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;

    virtual void startProgress(const QString& title, const QString& label, int maximum) = 0;
    virtual void updateProgress(const QString& label, int step) = 0;
    virtual void stopProgress() = 0;
    // True between a start and its stop.
    virtual bool running() const = 0;
    // True once the user asked the running operation to stop (Cancel).
    virtual bool stopRequested() const { return false; }

    // The installed sink.
    static ProgressSink& current();
    // Makes sink the one reports reach; nullptr puts back the silent one.
    static void install(ProgressSink* sink);
};

// Installs a sink for a scope (a test) and restores the previous one after it.
class ScopedProgressSink
{
public:
    explicit ScopedProgressSink(ProgressSink& sink);
    ~ScopedProgressSink();
    ScopedProgressSink(const ScopedProgressSink&) = delete;
    ScopedProgressSink& operator=(const ScopedProgressSink&) = delete;

private:
    ProgressSink* m_saved;
};
