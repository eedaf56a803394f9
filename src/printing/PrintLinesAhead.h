#pragma once

#include "printing/PrintChunks.h"

#include <memory>

// A walk through the chunks of the print text, in order, with worker
// threads breaking the chunks ahead of it into lines: what the layout
// follows, and what drawing every page in turn follows. A chunk no worker
// has begun is broken where it is asked for.
class PrintLinesAhead
{
public:
    explicit PrintLinesAhead(std::shared_ptr<const PrintChunks> chunks, int firstChunk = 0);
    // Stops the workers and waits for those still running.
    ~PrintLinesAhead();

    // The chunk broken into lines. Chunks are asked for in order from the
    // first; what an answer holds lasts until a later chunk is asked for.
    const PrintChunks::Broken& chunk(int chunk);

private:
    struct Shared;

    std::unique_ptr<Shared> m_shared;
    std::unique_ptr<PrintChunks::Measures> m_measures; // the walk's own thread's
    int m_current = -1;
};
