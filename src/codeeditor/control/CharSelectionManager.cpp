#include "codeeditor/control/CharSelectionManager.h"

QList<CharSelection> CharSelectionManager::SelectionsForLine(int line) const
{
    QList<CharSelection> found;
    for (const CharSelection& range : ranges) {
        if (range.IsLineIndexInRange(line))
            found.append(range);
    }
    return found;
}
