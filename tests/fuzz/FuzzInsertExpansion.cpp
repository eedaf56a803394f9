// Section texts come from documents of any origin and insert one another: the
// expansion must end, and stay within its bound whatever the sections hold.
#include "document/TextClass.h"
#include "export/InsertExpansion.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr qsizetype kBound = 1 << 16;

} // namespace

// The input is the sections' texts separated by \x01; they are named "a", "b"
// and so on, so "<insert b>" in the first text inserts the second.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<std::shared_ptr<TextClass>> sections{nullptr};
    for (const QString& text : input.split(QChar(1)).mid(0, 26)) {
        auto section = std::make_shared<TextClass>();
        section->name = QChar(char16_t(u'a' + sections.size() - 1));
        section->text = text;
        sections.append(section);
    }
    InsertExpansion inserts(sections, kBound);
    const QString& top = sections[1]->text;
    // Past the bound every code of the text expanded keeps only its marker,
    // which is at most seven times as long as the code.
    if (inserts.expand(top).size() > kBound + 8 * top.size() + 100)
        std::abort();
    return 0;
}
