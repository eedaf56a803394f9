#pragma once

#include "framework/StyledText.h"

// The styles that styled test texts are made of.

inline TextStyle plainStyle(const QString& font, double size)
{
    TextStyle style;
    style.font = font;
    style.size = size;
    return style;
}

inline TextStyle boldStyle(TextStyle style)
{
    style.bold = true;
    return style;
}
