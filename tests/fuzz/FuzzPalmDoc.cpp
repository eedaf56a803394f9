// Feeds arbitrary bytes to the Palm DOC reader and to its decompressor.
#include "foreign/DOCModule.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    DOCModule::readDocData(bytes);
    DOCModule::decompress(bytes);
    return 0;
}
