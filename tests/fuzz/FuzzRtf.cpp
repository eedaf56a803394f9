// Feeds arbitrary bytes to the RTF reader, then writes what it read as RTF
// and reads that back: no input may crash or hang either direction.
#include "foreign/RTFexporter.h"
#include "foreign/RtfParser.h"
#include "foreign/RtfStyledText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RtfStyledText target;
    RtfParser parser;
    parser.Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), target);
    const QString rtf = RTFexporter::convertToRTF(target.styledText());
    RtfStyledText again;
    RtfParser().Parse(rtf.toLatin1(), again);
    return 0;
}
