#pragma once

#include <QtGlobal>

#include <functional>

// Long jobs cut into independent pieces, spread over the processor's cores.
namespace ParallelWork {

// The most threads a job takes, this one among them.
inline constexpr unsigned kMostThreads = 8;

// The threads a job of the given number of pieces takes.
qsizetype threadsFor(qsizetype pieces);
// Runs work(0) … work(pieces - 1), each once, on threadsFor(pieces) threads,
// this one among them; returns when all are done.
void run(qsizetype pieces, const std::function<void(qsizetype)>& work);

// The most threads a job of waits takes: a wait (for the disk, say) takes no
// processor, and the more of them are open at once, the more the disk can
// merge.
inline constexpr qsizetype kMostWaits = 32;

// As run, for pieces that mostly wait: on up to kMostWaits threads, however
// many cores there are.
void runWaits(qsizetype pieces, const std::function<void(qsizetype)>& work);

} // namespace ParallelWork
