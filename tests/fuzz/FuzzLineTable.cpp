// Edits read from the input drive the gap buffer and the line table; after each
// edit the table must equal a fresh scan and the buffer a plain model string.
#include "codeeditor/lines/LineManager.h"
#include "codeeditor/text/GapBuffer.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
// The emoji becomes two UTF-16 units in the QString but stays one element in the model.
QString fromU32(const std::u32string& s)
{
    return QString::fromUcs4(s.data(), qsizetype(s.size()));
}

// The counts are compared first, so that every index used below exists in both tables.
bool sameTable(const LineManager& a, const LineManager& b)
{
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i) {
        const auto x = a.getLine(i);
        const auto y = b.getLine(i);
        if (x->offset != y->offset || x->length() != y->length() ||
            x->delimiterLength != y->delimiterLength)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char32_t alphabet[] = {U'a', U'\r', U'\n', U' ', U'\t', U'\U0001F600', 0, U'z'};
    GapBuffer buffer;
    LineManager table(&buffer, 4);
    table.setText(QString());
    std::u32string model;
    // Each edit takes three bytes and a leftover byte or two is ignored. The bound of 600 allows
    // at most 200 edits, as each one rebuilds a whole table for comparison.
    for (size_t i = 0; i + 2 < size && i < 600; i += 3) {
        const int length = int(model.size());
        const int offset = length == 0 ? 0 : data[i + 1] % (length + 1);
        // The low two bits ask for up to three characters to remove, cut to what is left after the
        // offset. The next two bits give the number to insert.
        const int removed = std::min<int>(data[i] & 3, length - offset);
        std::u32string piece;
        // With a first byte of 0x0D, three characters are inserted. A third byte of 0x24 then
        // picks entries 0, 2 and 1, which gives "a", LF, CR.
        for (int n = (data[i] >> 2) & 3; n > 0; --n)
            piece += alphabet[(data[i + 2] >> (2 * n)) & 7];
        // Offsets are counted in the model's code points, and the buffer and table get the same
        // numbers.
        buffer.replace(offset, removed, fromU32(piece));
        table.replace(offset, removed, fromU32(piece));
        model.replace(offset, removed, piece);
        if (buffer.getText(0, buffer.Length()) != fromU32(model))
            std::abort();
        GapBuffer freshBuffer;
        freshBuffer.setText(fromU32(model));
        LineManager fresh(&freshBuffer, 4);
        fresh.setText(fromU32(model));
        if (!sameTable(table, fresh))
            std::abort();
    }
    return 0;
}
