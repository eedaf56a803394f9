#include "printing/PrintLinesAhead.h"

#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <deque>

namespace {

// How many chunks the workers may run ahead of the walk, per worker: what
// they hold meanwhile is a few kilobytes a chunk.
constexpr int kAheadPerWorker = 16;

// Workers for chunks of text in fonts: each worker loads every font it
// meets into a cache of its own, under a lock the walk needs too, so text
// in many fonts gets fewer.
int workerCount(int chunks, int fonts)
{
    const int cores = qMax(0, QThread::idealThreadCount() - 1);
    return std::min({cores, chunks - 1, qMax(1, chunks / qMax(1, fonts))});
}

// Pending: no one has begun it. Running: a worker, or the walk while it
// waits for another, breaks it. Taken: the walk breaks it. Done: broken.
enum EntryState { Pending, Running, Taken, Done };

} // namespace

struct PrintLinesAhead::Shared
{
    struct Entry
    {
        std::atomic<int> state{Pending};
        PrintChunks::Broken broken;
    };

    std::shared_ptr<const PrintChunks> chunks;
    int first = 0;             // the chunk of entry 0
    std::deque<Entry> entries; // from the first chunk to the last
    int ahead = 0;
    // The walk's own workers, so that two walks at once both have theirs.
    QThreadPool workers;

    QMutex mutex; // guards what follows
    QWaitCondition changed;
    bool stopped = false;
    int next = 0;    // the next entry for a worker
    int reached = 0; // the walk's entry

    int nextPending();
    void work();
};

// The next entry no one has begun, now running, or -1; under the lock.
int PrintLinesAhead::Shared::nextPending()
{
    while (next < int(entries.size())) {
        const int index = next++;
        int expected = Pending;
        if (entries[index].state.compare_exchange_strong(expected, Running))
            return index;
    }
    return -1;
}

// One worker: takes the chunks in turn, as far ahead of the walk as it may.
void PrintLinesAhead::Shared::work()
{
    PrintChunks::Measures measures(*chunks, true);
    QMutexLocker lock(&mutex);
    for (;;) {
        while (!stopped && next < int(entries.size()) && next > reached + ahead)
            changed.wait(&mutex);
        const int index = stopped ? -1 : nextPending();
        if (index < 0)
            break;
        lock.unlock();
        entries[index].broken = chunks->broken(first + index, measures);
        lock.relock();
        entries[index].state = Done;
        changed.wakeAll();
    }
}

PrintLinesAhead::PrintLinesAhead(std::shared_ptr<const PrintChunks> chunks, int firstChunk)
    : m_shared(std::make_unique<Shared>())
{
    Shared& shared = *m_shared;
    shared.chunks = std::move(chunks);
    shared.first = firstChunk;
    m_measures = std::make_unique<PrintChunks::Measures>(*shared.chunks, false);
    const int count = qMax(0, shared.chunks->count() - firstChunk);
    for (int n = 0; n < count; ++n) {
        shared.entries.emplace_back();
        if (!shared.chunks->forWorkers(firstChunk + n))
            shared.entries.back().state = Taken;
    }
    // The walk takes the first chunk itself: a worker would only begin it.
    if (count > 0)
        shared.entries.front().state = Taken;
    const int workers = qMax(0, workerCount(count, int(shared.chunks->plan().fonts.size())));
    shared.ahead = kAheadPerWorker * qMax(1, workers);
    shared.workers.setMaxThreadCount(qMax(1, workers));
    for (int i = 0; i < workers; ++i)
        shared.workers.start([&shared] { shared.work(); });
}

PrintLinesAhead::~PrintLinesAhead()
{
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->stopped = true;
        m_shared->changed.wakeAll();
    }
    m_shared->workers.waitForDone();
}

// The walk moves on to the chunk: those passed are dropped, the workers may
// run further ahead, and the chunk is broken here when no worker has begun
// it; while a worker breaks it, the walk breaks the next chunk no worker has
// begun, or waits when there is none.
const PrintChunks::Broken& PrintLinesAhead::chunk(int chunk)
{
    Shared& shared = *m_shared;
    const int index = chunk - shared.first;
    Shared::Entry& entry = shared.entries[index];
    if (index == m_current)
        return entry.broken;
    // Chunks passed unasked are no one's to break; one still being broken is
    // its worker's to finish.
    for (int passed = qMax(m_current, 0); passed < index; ++passed) {
        int expected = Pending;
        if (!shared.entries[passed].state.compare_exchange_strong(expected, Taken) &&
            expected == Done)
            shared.entries[passed].broken = {};
    }
    m_current = index;
    QMutexLocker lock(&shared.mutex);
    shared.reached = index;
    shared.changed.wakeAll();
    int expected = Pending;
    if (entry.state.compare_exchange_strong(expected, Taken) || expected == Taken) {
        lock.unlock();
        entry.broken = shared.chunks->broken(chunk, *m_measures);
        entry.state = Done;
        return entry.broken;
    }
    while (entry.state != Done) {
        const int spare = shared.nextPending();
        if (spare < 0) {
            shared.changed.wait(&shared.mutex);
            continue;
        }
        lock.unlock();
        shared.entries[spare].broken = shared.chunks->broken(shared.first + spare, *m_measures);
        shared.entries[spare].state = Done;
        lock.relock();
    }
    return entry.broken;
}
