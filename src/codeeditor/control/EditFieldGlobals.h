#pragma once

#include <QImage>
#include <QString>

// Small helpers the editor's drawing code shares: colour shades, masked marker
// pictures and the picture drawn behind a folded line. Colours are 00RRGGBB.
namespace EditFieldGlobals {

quint32 DarkerColor(quint32 colour, int amount);
quint32 LighterColor(quint32 colour, int amount);
// The system's selection highlight colour.
quint32 HighlightColor();
// A picture twice as wide as its image: the left half is the image, the right
// half its mask (black opaque, white transparent). Null for a null source.
QImage loadMaskedPicture(const QImage& source);
// The application's picture resource of that number, null when it cannot be read.
QImage pictureResource(int number);

// How many characters at the start of a and b are equal, letter case ignored.
int LongestCommonPrefixIndex(const QString& a, const QString& b);

inline QImage mBlocktrailimage;
const QImage& BlockFoldedTrailImage();

} // namespace EditFieldGlobals
