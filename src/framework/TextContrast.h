#pragma once

#include <QColor>

// Text colours that read on a colour of the program's own: contrast as the
// web's accessibility guidelines measure it, from 1 (the same) to 21 (black
// on white).
namespace TextContrast {

// The least contrast body text needs.
constexpr double kReadable = 4.5;

double ratio(const QColor& first, const QColor& second);

// The preferred text colour where it reads on the background, else black or
// white, whichever reads better.
QColor readableOn(const QColor& background, const QColor& preferred);

} // namespace TextContrast
