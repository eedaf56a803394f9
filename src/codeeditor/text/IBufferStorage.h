#pragma once

#include <QList>
#include <QString>

// A resizable array of 32-bit character units, one Unicode code point each.
class IBufferStorage
{
public:
    virtual ~IBufferStorage() = default;
    virtual void setSize(int units) = 0;
    // The characters of units offset up to offset + count, cut at the end.
    virtual QString StringValue(int offset, int count) const = 0;
    // Writes the first count code points of text at offset.
    virtual void setStringValue(int offset, int count, const QString& text) = 0;
    virtual int Size() const = 0;
    // Copies count units of source from sourceOffset to destOffset; overlap is safe.
    virtual void Copy(const IBufferStorage& source, int sourceOffset, int destOffset,
                      int count) = 0;
    // Unit-level access for the buffer's own hot paths.
    virtual const char32_t* units() const = 0;
    virtual void writeUnits(int offset, const char32_t* data, int count) = 0;
};
