#pragma once

#include "codeeditor/text/IBufferStorage.h"

#include <QList>
#include <QString>

#include <memory>

// The editor's one text store: 32-bit characters with a movable gap, so that a
// run of edits at one place moves no text. Every offset counts code points.
class GapBuffer
{
public:
    GapBuffer();

    void insert(int offset, const QString& text);
    void placeGap(int offset);
    QString getText(int offset, int length) const;
    void ensureBufferSize(int count);
    void setText(const QString& text);
    void checkBounds(int offset) const;
    void replace(int offset, int length, const QString& text);
    bool remove(int offset, int length);
    static std::unique_ptr<IBufferStorage> getBufferStorage(int size);
    QString getCharAt(int offset) const;
    // The code point at offset, 0 at or past the end.
    char32_t unitAt(int offset) const;

    int gapEnd() const { return mgapEnd; }
    void setGapEnd(int value);
    int gapStartValue() const { return gapStart; }
    int GapLength() const { return mgapEnd - gapStart; }
    int Length() const { return buffer->Size() - GapLength(); }
    int physicalSize() const { return buffer->Size(); }
    QString Stats() const;

private:
    void replaceUnits(int offset, int length, const char32_t* data, int n);

    std::unique_ptr<IBufferStorage> buffer;
    int gapStart = 0;
    int mgapEnd = 0;
    double lastOpMicros = 0;
};
