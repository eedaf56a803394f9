#pragma once

#include "codeeditor/control/CharSelection.h"

#include <QList>

#include <optional>

// The coloured ranges behind the control's HighlightedRanges, in the order added
// or cut off.
class CharSelectionManager
{
public:
    // Stores the range: merged with overlapping ranges of its colour, cutting
    // into those of other colours. Answers the stored range, none when empty.
    std::optional<CharSelection> AddSelection(CharSelection selection);
    QList<CharSelection> SelectionsForLine(int line) const;
    void Clear() { ranges.clear(); }
    int Count() const { return int(ranges.size()); }
    const QList<CharSelection>& Selections() const { return ranges; }

private:
    QList<CharSelection> ranges;
};
