#pragma once

// Print margins in points (72 to the inch).
class MarginClass
{
public:
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};
