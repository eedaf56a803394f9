#include "framework/ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace ParallelWork {

qsizetype threadsFor(qsizetype pieces)
{
    const qsizetype cores = qMax(1u, std::thread::hardware_concurrency());
    return qBound<qsizetype>(1, pieces, qMin<qsizetype>(kMostThreads, cores));
}

namespace {

void runOn(qsizetype threads, qsizetype pieces, const std::function<void(qsizetype)>& work)
{
    // Each thread takes the next piece left, so a slow piece holds up none. A
    // piece that throws (out of memory) stops the job, and its exception is
    // thrown again here, where the caller can catch it.
    std::atomic<qsizetype> next = 0;
    std::mutex failing;
    std::exception_ptr failure;
    const auto take = [&] {
        try {
            for (qsizetype n = next++; n < pieces; n = next++)
                work(n);
        } catch (...) {
            next = pieces;
            const std::lock_guard lock(failing);
            failure = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (qsizetype n = 1; n < threads; ++n)
            helpers.emplace_back(take);
        take();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

void run(qsizetype pieces, const std::function<void(qsizetype)>& work)
{
    runOn(threadsFor(pieces), pieces, work);
}

void runWaits(qsizetype pieces, const std::function<void(qsizetype)>& work)
{
    runOn(qBound<qsizetype>(1, pieces, kMostWaits), pieces, work);
}

} // namespace ParallelWork
