// Feeds arbitrary bytes to the Palm DOC reader and to its decompressor, and
// reads them as the text of an e-text of many small records, plain and taken
// for compressed, so that long e-texts' stretches meet them too. The plain
// one must read as its bytes converted whole would.
#include "../foreign/PalmDocWriter.h"
#include "foreign/DOCModule.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    DOCModule::readDocData(bytes);
    DOCModule::decompress(bytes);
    if (bytes.size() < 2)
        return 0;

    PalmDocWriter::Options options;
    options.compression = 1;
    options.recordSize = 1 + uchar(bytes[0]) % 32;
    const QByteArray text = bytes.sliced(1);
    QByteArray eText = PalmDocWriter::build(text, options);
    if (DOCModule::readDocData(eText) != PalmDocWriter::converted(text))
        std::abort();
    // Record 0 begins with the compression: the same records read as
    // compressed ones.
    eText[qFromBigEndian<quint32>(eText.constData() + 78) + 1] = 2;
    DOCModule::readDocData(eText);
    return 0;
}
