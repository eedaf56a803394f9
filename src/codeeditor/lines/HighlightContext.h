#pragma once

// One open context of a syntax definition. The line model only stores it at the
// end of a line and hands it to the next line's highlighting.
class HighlightContext
{
public:
    virtual ~HighlightContext() = default;
};
