/*
 * Stores text as units before the gap, the gap itself, and units after it, all in one storage
 * block. An edit moves the gap to its offset, makes sure the gap is large enough, widens it over
 * the units to delete and writes the new ones at its start. Logical offsets therefore skip the
 * gap: from gapStart on, the physical index is the offset plus GapLength().
 */
#include "codeeditor/text/GapBuffer.h"

#include "codeeditor/text/MemoryBlockStorageWide.h"
#include "codeeditor/text/OutOfBoundsException.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<char32_t> toUnits(const QString& text)
{
    // A surrogate pair becomes one unit here, so the unit count can be smaller than the size of
    // the QString.
    const QList<uint> ucs4 = text.toUcs4();
    return std::vector<char32_t>(ucs4.begin(), ucs4.end());
}
} // namespace

GapBuffer::GapBuffer() : buffer(getBufferStorage(0)) {}

std::unique_ptr<IBufferStorage> GapBuffer::getBufferStorage(int size)
{
    return std::make_unique<MemoryBlockStorageWide>(size);
}

void GapBuffer::setGapEnd(int value)
{
    // The cap is what lets a deletion run past the end of the text: it then removes just what is
    // there.
    mgapEnd = std::min(value, buffer->Size());
}

void GapBuffer::checkBounds(int offset) const
{
    // An offset equal to Length() is allowed, because text can be appended there.
    if (offset < 0 || offset > Length())
        throw OutOfBoundsException(
            QStringLiteral("Tried to access the buffer at invalid index.\nLogic length = %1, "
                           "index = %2")
                .arg(Length())
                .arg(offset));
}

void GapBuffer::placeGap(int offset)
{
    if ((offset == gapStart && GapLength() > 0) || buffer->Size() == 0)
        return;
    // Moving left shifts the units between offset and the gap to the gap's far side. With the gap
    // at 5 to 8 and offset 2, units 2 to 4 go to 5 to 7 and the gap becomes 2 to 5.
    if (offset < gapStart) {
        const int c = gapStart - offset;
        buffer->Copy(*buffer, offset, offset + GapLength(), c);
        gapStart = offset;
        setGapEnd(mgapEnd - c);
    } else {
        const int n = offset - gapStart;
        buffer->Copy(*buffer, mgapEnd, gapStart, n);
        gapStart += n;
        setGapEnd(mgapEnd + n);
    }
}

void GapBuffer::ensureBufferSize(int count)
{
    // A gap that is too small grows to at least 256 units, and one above 256 shrinks to 32 or to
    // count if that is larger. With count 10, a gap of 20 gets a delta of 236, while a gap of 300
    // gets -268.
    int delta = 0;
    if (GapLength() < count || GapLength() < 32)
        delta = std::max(count, 256) - GapLength();
    else if (GapLength() > 256)
        delta = std::max(count, 32) - GapLength();
    if (delta == 0)
        return;
    const int oldSize = buffer->Size();
    auto grown = getBufferStorage(oldSize + delta);
    grown->Copy(*buffer, 0, 0, gapStart);
    // The units after the gap are placed flush with the end of the new storage, so the whole
    // change in size falls to the gap.
    grown->Copy(*buffer, mgapEnd, grown->Size() - (oldSize - mgapEnd), oldSize - mgapEnd);
    buffer = std::move(grown);
    setGapEnd(mgapEnd + delta);
}

void GapBuffer::replaceUnits(int offset, int length, const char32_t* data, int n)
{
    checkBounds(offset);
    // The gap must stand at offset before it is widened, since the deleted units are the ones
    // directly after it. Nothing has changed yet if the bounds check throws.
    placeGap(offset);
    ensureBufferSize(n);
    setGapEnd(mgapEnd + length);
    buffer->writeUnits(gapStart, data, n);
    gapStart += n;
}

void GapBuffer::replace(int offset, int length, const QString& text)
{
    const std::vector<char32_t> units = toUnits(text);
    replaceUnits(offset, std::max(length, 0), units.data(), int(units.size()));
}

void GapBuffer::insert(int offset, const QString& text)
{
    replace(offset, 0, text);
}

bool GapBuffer::remove(int offset, int length)
{
    // A bad offset returns false here, where replace would throw.
    if (offset < 0 || offset > Length() || Length() == 0)
        return false;
    replaceUnits(offset, std::max(length, 0), nullptr, 0);
    return true;
}

QString GapBuffer::getText(int offset, int length) const
{
    if (length <= 0 || Length() == 0)
        return QString();
    checkBounds(offset);
    // Never read past the end of the text: the length is clamped first.
    length = std::min(length, Length() - offset);
    if (length <= 0)
        return QString();
    const char32_t* u = buffer->units();
    if (offset + length <= gapStart)
        return QString::fromUcs4(u + offset, length);
    if (gapStart <= offset)
        return QString::fromUcs4(u + offset + GapLength(), length);
    // The range straddles the gap, so its two parts are joined. With the gap at 4 to 10, offset 2
    // and length 5 take units 2 and 3, then 10 to 12.
    std::vector<char32_t> scratch(u + offset, u + gapStart);
    scratch.insert(scratch.end(), u + mgapEnd, u + mgapEnd + (offset + length - gapStart));
    return QString::fromUcs4(scratch.data(), int(scratch.size()));
}

char32_t GapBuffer::unitAt(int offset) const
{
    if (offset < 0 || offset >= Length())
        return 0;
    return buffer->units()[offset < gapStart ? offset : offset + GapLength()];
}

QString GapBuffer::getCharAt(int offset) const
{
    if (offset < 0 || offset >= Length())
        return QString();
    const char32_t c = unitAt(offset);
    return QString::fromUcs4(&c, 1);
}

void GapBuffer::setText(const QString& text)
{
    const std::vector<char32_t> units = toUnits(text);
    const int n = int(units.size());
    // The storage fits the text exactly and the gap is empty, placed in the middle. The next edit
    // opens it through ensureBufferSize.
    buffer->setSize(n);
    buffer->writeUnits(0, units.data(), n);
    gapStart = n / 2;
    mgapEnd = n / 2;
}

QString GapBuffer::Stats() const
{
    return QStringLiteral("buffer physical: %1, logical: %2, gap: %3, lastOp µs: %4")
        .arg(buffer->Size())
        .arg(Length())
        .arg(GapLength())
        .arg(lastOpMicros);
}
