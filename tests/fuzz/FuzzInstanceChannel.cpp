// Messages a second launch sends to the running program.
#include "framework/InstanceChannel.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InstanceChannel::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
