#pragma once

#include "codeeditor/control/CharSelection.h"

#include <QList>

// The coloured ranges behind the control's HighlightedRanges, in the order added.
class CharSelectionManager
{
public:
    void AddSelection(const CharSelection& selection) { ranges.append(selection); }
    QList<CharSelection> SelectionsForLine(int line) const;
    void Clear() { ranges.clear(); }
    int Count() const { return int(ranges.size()); }

private:
    QList<CharSelection> ranges;
};
