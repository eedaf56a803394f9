/*
 * Implements the buffer storage interface on a vector, which owns the units and frees them with
 * the object.
 */
#pragma once

#include "codeeditor/text/IBufferStorage.h"

#include <vector>

// Character units kept in one zero-filled block, 4 bytes per unit.
class MemoryBlockStorageWide : public IBufferStorage
{
public:
    explicit MemoryBlockStorageWide(int size);

    void setSize(int units) override;
    QString StringValue(int offset, int count) const override;
    void setStringValue(int offset, int count, const QString& text) override;
    int Size() const override { return int(Storage.size()); }
    void Copy(const IBufferStorage& source, int sourceOffset, int destOffset, int count) override;
    // The pointer is good only until setSize changes the vector, which may move the block, so
    // fetch it again after resizing.
    const char32_t* units() const override { return Storage.data(); }
    void writeUnits(int offset, const char32_t* data, int count) override;

private:
    std::vector<char32_t> Storage;
};
