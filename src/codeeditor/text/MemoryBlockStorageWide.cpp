/*
 * Keeps the units in a vector that changes size only through setSize once it is built. Copies and
 * writes are cut to that size and do not grow it, so a caller must make room first.
 */
#include "codeeditor/text/MemoryBlockStorageWide.h"

#include <algorithm>
#include <stdexcept>

MemoryBlockStorageWide::MemoryBlockStorageWide(int size) : Storage(std::max(size, 0), 0) {}

void MemoryBlockStorageWide::setSize(int units)
{
    // Units added by growing are zero, and shrinking drops the units at the end.
    Storage.resize(std::max(units, 0), 0);
}

QString MemoryBlockStorageWide::StringValue(int offset, int count) const
{
    if (count <= 0 || offset < 0 || offset >= Size())
        return QString();
    count = std::min(count, Size() - offset);
    return QString::fromUcs4(Storage.data() + offset, count);
}

void MemoryBlockStorageWide::setStringValue(int offset, int count, const QString& text)
{
    if (count <= 0)
        return;
    const QList<uint> ucs4 = text.toUcs4();
    // The limit is the smaller of count and the code points in text, so a short text leaves the
    // remaining units unchanged.
    writeUnits(offset, reinterpret_cast<const char32_t*>(ucs4.constData()),
               std::min<int>(count, ucs4.size()));
}

void MemoryBlockStorageWide::Copy(const IBufferStorage& source, int sourceOffset, int destOffset,
                                  int count)
{
    // The type check comes first, so another kind of storage throws even when there is nothing to
    // copy.
    if (!dynamic_cast<const MemoryBlockStorageWide*>(&source))
        throw std::bad_cast();
    if (source.Size() == 0 || count <= 0 || sourceOffset < 0 || destOffset < 0)
        return;
    // The count is cut to what the source holds and the destination can take. With 2 units left in
    // the source and room for 5, a count of 6 copies 2.
    count = std::min({count, source.Size() - sourceOffset, Size() - destOffset});
    if (count <= 0)
        return;
    // memmove semantics: source and destination may overlap.
    const std::vector<char32_t> scratch(source.units() + sourceOffset,
                                        source.units() + sourceOffset + count);
    std::copy(scratch.begin(), scratch.end(), Storage.begin() + destOffset);
}

void MemoryBlockStorageWide::writeUnits(int offset, const char32_t* data, int count)
{
    if (count <= 0 || offset < 0)
        return;
    count = std::min(count, Size() - offset);
    std::copy_n(data, count, Storage.begin() + offset);
}
