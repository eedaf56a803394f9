#pragma once

#include "codeeditor/text/DataRange.h"

#include <QString>

// One run of a line: its kind, colours, style and the cached width of its text.
class TextSegment : public DataRange
{
public:
    // Run kinds.
    static constexpr int TypeText = 0;
    static constexpr int TypeSpace = 1;
    static constexpr int TypeTab = 2;
    static constexpr int TypeLineEnd = 3;

    TextSegment() : TextSegment(0, 0, 0, 0, 0, false, false, false) {}
    TextSegment(int offset, int length) : DataRange(offset, length) {}
    TextSegment(int offset, int length, int type, quint32 textColor, quint32 backgroundColor,
                bool bold, bool italic, bool underline);

    TextSegment Clone() const;
    TextSegment SplitAtLength(int length);

    int Type = 0;
    double width = -1;
    QString lastFont;
    int lastSize = 0;
    quint32 textColor = 0;
    quint32 backgroundColor = 0;
    bool hasBackgroundColor = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};
