#pragma once

#include "printing/PrintChunks.h"

#include <QList>

#include <memory>
#include <utility>

// Chunks of a layout broken again for pages drawn one at a time, the last
// few kept for the pages around them. One thread's: a worker thread's
// measures the fonts in copies of its own.
class PrintChunkCache
{
public:
    PrintChunkCache(std::shared_ptr<const PrintChunks> chunks, bool workerThread);

    const PrintChunks::Broken& chunk(int chunk);

private:
    std::shared_ptr<const PrintChunks> m_chunks;
    PrintChunks::Measures m_measures;
    QList<std::pair<int, std::shared_ptr<const PrintChunks::Broken>>> m_kept;
};
