#pragma once

// A half-open stretch of the text: offset included, offset + length excluded.
class DataRange
{
public:
    DataRange() : DataRange(0, 0) {}
    DataRange(int offset, int length) : offset(offset) { setLength(length); }
    virtual ~DataRange() = default;

    bool inRange(int position) const { return offset <= position && position < offset + mLength; }

    int length() const { return mLength; }
    // Every assignment announces itself, also when the value is unchanged.
    void setLength(int value)
    {
        mLength = value;
        LengthChanged();
    }
    int EndOffset() const { return offset + mLength; }

    int offset = 0;

protected:
    virtual void LengthChanged() {}

private:
    int mLength = 0;
};
