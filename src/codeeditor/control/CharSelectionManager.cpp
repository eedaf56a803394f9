/*
 * Keeps coloured ranges from overlapping as new ones are added. AddSelection compares the new
 * range with each stored one through OverlapsSelection, whose answer decides between merging,
 * cutting and dropping, and appends the new range last.
 */
#include "codeeditor/control/CharSelectionManager.h"

#include <algorithm>

QList<CharSelection> CharSelectionManager::SelectionsForLine(int line) const
{
    QList<CharSelection> found;
    for (const CharSelection& range : ranges) {
        if (range.IsLineIndexInRange(line))
            found.append(range);
    }
    return found;
}

int CharSelection::OverlapsSelection(const CharSelection& b) const
{
    if (offset == b.offset && length() == b.length())
        return 7;
    // The order of the tests matters: shared ends are sorted out before the general overlaps
    // below.
    if (b.inRange(offset) && EndOffset() == b.EndOffset())
        return 3;
    if (offset == b.offset && b.inRange(EndOffset()))
        return 6;
    if (inRange(b.offset) && !inRange(b.EndOffset()))
        return 1;
    if (b.inRange(offset) && !b.inRange(EndOffset()))
        return 4;
    if (b.inRange(offset) && b.inRange(EndOffset()))
        return 2;
    if (inRange(b.offset) && inRange(b.EndOffset()))
        return 5;
    return 0;
}

std::optional<CharSelection> CharSelectionManager::AddSelection(CharSelection n)
{
    if (n.length() == 0)
        return std::nullopt;
    for (int i = 0; i < ranges.size();) {
        CharSelection& e = ranges[i];
        const int kind = e.OverlapsSelection(n);
        if (kind == 0) {
            ++i;
        } else if (e.SelectionColor == n.SelectionColor) {
            const int start = std::min(e.offset, n.offset);
            const int end = std::max(e.EndOffset(), n.EndOffset());
            n.offset = start;
            n.setLength(end - start);
            n.StartLine = std::min(n.StartLine, e.StartLine);
            n.EndLine = std::max(n.EndLine, e.EndLine);
            ranges.removeAt(i);
        } else if (kind == 1 || kind == 5) {
            // The tail starts at the new range and is appended, so this loop meets it later and
            // trims or drops it. Adding 4 to 6 into 0 to 10 leaves 0 to 4, then cuts the tail 4 to
            // 10 down to 6 to 10.
            CharSelection tail(n.offset, e.EndOffset() - n.offset, n.StartLine, e.EndLine,
                               e.SelectionColor);
            tail.LosesFocus = e.LosesFocus;
            tail.Rounded = e.Rounded;
            e.setLength(n.offset - e.offset);
            e.EndLine = n.StartLine;
            ranges.append(tail);
            ++i;
        } else if (kind == 4) {
            // Length first: EndOffset depends on offset, so moving offset earlier would spoil the
            // subtraction.
            e.setLength(e.EndOffset() - n.EndOffset());
            e.offset = n.EndOffset();
            e.StartLine = n.EndLine;
            ++i;
        } else {
            ranges.removeAt(i);
        }
    }
    ranges.append(n);
    return n;
}
