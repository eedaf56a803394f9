// Section texts come from documents of any origin: every text must count, and
// the counts must hang together.
#include "stats/TextCounter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const TextCounter::Counts counts = TextCounter::countAll(text);
    const bool empty = counts.chars == 0;
    if (counts.chars > text.size() || counts.lines < 0 || counts.words < 0 || counts.sentences < 0)
        std::abort();
    // A text of stops alone holds no sentence.
    if (empty != (counts.lines == 0) || empty != (counts.words == 0) ||
        (empty && counts.sentences != 0) || counts.sentences > counts.chars)
        std::abort();
    if (TextCounter::countEm(QStringLiteral("W"), text) != counts.words)
        std::abort();
    return 0;
}
