/*
 * Answers a chunk's broken lines from the few kept, breaking the chunk again on a miss.
 */
#include "printing/PrintChunkCache.h"

namespace {

constexpr int kKeptChunks = 4;

} // namespace

PrintChunkCache::PrintChunkCache(std::shared_ptr<const PrintChunks> chunks, bool workerThread)
    : m_chunks(std::move(chunks)), m_measures(*m_chunks, workerThread)
{
}

const PrintChunks::Broken& PrintChunkCache::chunk(int chunk)
{
    for (const auto& [number, broken] : std::as_const(m_kept))
        if (number == chunk)
            return *broken;
    m_kept.prepend(
        {chunk, std::make_shared<const PrintChunks::Broken>(m_chunks->broken(chunk, m_measures))});
    // A hit moves nothing up, so the chunk broken longest ago goes, ending references to it.
    if (m_kept.size() > kKeptChunks)
        m_kept.removeLast();
    return *m_kept.first().second;
}
