// The update feed and help pages are outside text: any text must be read
// without a crash.
#include "help/helpIndex.h"
#include "prefs/updateFeed.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString version = updateFeed::returnValue(page, QStringLiteral("CurrentVersion"));
    updateFeed::isCurrent(version, 1, 0, 0);
    updateFeed::extractURL(page);
    helpIndex::helpReturnTitle(page);
    helpIndex::helpStripHTML(page);
    return 0;
}
