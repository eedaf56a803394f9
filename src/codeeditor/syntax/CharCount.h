#pragma once

#include <QString>

// The editor counts characters (code points); the pattern engine reports UTF-16
// positions. The number of characters in text before the position.
inline int charCount(const QString& text, int from, int to)
{
    int count = 0;
    for (int i = from; i < to && i < text.size(); ++i) {
        if (!text.at(i).isLowSurrogate())
            ++count;
    }
    return count;
}
