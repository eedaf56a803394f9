// Reads a syntax definition from the input and, when it loads, highlights a
// few lines with it: neither step may crash or hang on hostile definitions.
#include "codeeditor/lines/HighlightDefinition.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HighlightDefinition definition;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!definition.loadFromXml(text))
        return 0;
    std::vector<TextSegment> words;
    auto context = definition.highlight(QStringLiteral("If a Then ' x \"y\" 12\r"), words, nullptr);
    definition.highlight(QStringLiteral("/* End Sub\t*/\r"), words, context);
    definition.isBlockStart(QStringLiteral("Sub Foo()"));
    definition.isBlockEnd(QStringLiteral("End Sub"));
    definition.ScanSymbols(QStringLiteral("Function Bar()"));
    definition.toXml();
    return 0;
}
