/*
 * Measures the contrast of two colours from their relative luminance and picks a text colour by
 * it.
 */
#include "framework/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace TextContrast {
namespace {

double linear(double component)
{
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so the result runs from 0 for black to 1 for white.
double luminance(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

} // namespace

double ratio(const QColor& first, const QColor& second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableOn(const QColor& background, const QColor& preferred)
{
    if (preferred.isValid() && ratio(preferred, background) >= kReadable)
        return preferred;
    // A background of luminance 0.2 gives black 0.25 / 0.05 = 5 and white 1.05 / 0.25 = 4.2, so
    // black wins.
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ratio(black, background) >= ratio(white, background) ? black : white;
}

} // namespace TextContrast
