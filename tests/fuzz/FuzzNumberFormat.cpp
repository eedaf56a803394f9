// Number patterns come from scripts and templates: any pattern must format.
#include "framework/NumberFunctions.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < sizeof(double))
        return 0;
    double number;
    std::memcpy(&number, data, sizeof number);
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char*>(data) + sizeof number,
                                              qsizetype(size - sizeof number));
    Format(number, pattern);
    Val(pattern);
    return 0;
}
