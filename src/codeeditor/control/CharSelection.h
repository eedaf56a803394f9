#pragma once

#include "codeeditor/text/DataRange.h"

#include <QtGlobal>

// A coloured character range: the selection, a highlighted range, a word with a
// background colour or the matching bracket. Lines −1 put it on no line.
class CharSelection : public DataRange
{
public:
    CharSelection(int offset, int length, int startLine, int endLine, quint32 colour)
        : DataRange(offset, length), StartLine(startLine), EndLine(endLine), SelectionColor(colour)
    {
    }

    bool IsLineIndexInRange(int line) const { return StartLine <= line && line <= EndLine; }
    // How other lies against this range: 0 apart (touching included), 7 the same
    // range, 1 to 6 the partial overlaps.
    int OverlapsSelection(const CharSelection& other) const;

    int StartLine;
    int EndLine;
    quint32 SelectionColor;
    bool LosesFocus = true;
    bool Rounded = false;
};
