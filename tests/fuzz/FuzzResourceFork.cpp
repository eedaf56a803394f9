// Feeds arbitrary bytes to the resource-fork reader as a bare fork or an
// AppleSingle/AppleDouble file, and reads every resource of the types a
// classic document holds.
#include "framework/ResourceFork.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto fork = ResourceFork::fromFileData(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!fork)
        return 0;
    for (const char* type : {"TEXT", "CPOS", "SLEN", "WPOS", "PRINTING", "styl"}) {
        const int count = fork->ResourceCount(type);
        for (int i = 0; i < count && i < 64; ++i)
            fork->GetNamedResource(type, fork->ResourceName(type, i));
    }
    return 0;
}
