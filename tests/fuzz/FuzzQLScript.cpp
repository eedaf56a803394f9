// Feeds arbitrary text to the script compiler (lexer, parser, typing).
#include "qlscript/CompileError.h"
#include "qlscript/Parser.h"
#include "qlscript/QLScriptContext.h"

#include <QString>

namespace {

// A context with the kinds of methods the program registers: overloads,
// statement-only methods and String arrays.
class FuzzContext : public QLScriptContext
{
public:
    FuzzContext()
    {
        scriptMethods().add("selStart", [] { return 0; });
        scriptMethods().add("selStart", [](int) {});
        scriptMethods().add("typeText", [](const QString&) {});
        scriptMethods().add("getSectionName", [] { return QString(); });
        scriptMethods().add("joinArray", [](const std::optional<QStringList>&, const QString&) {
            return QString();
        });
        scriptMethods().add("getSectionNames", [] { return std::optional<QStringList>(); });
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzContext context;
    const QString source = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        qls::compile(source, &context);
    } catch (const qls::CompileError&) {
    }
    return 0;
}
