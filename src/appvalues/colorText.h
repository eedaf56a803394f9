#pragma once

#include <QColor>
#include <QString>

// The text forms of colours that documents and preferences store.
namespace colorText {

// "RRGGBB" in upper-case hexadecimal.
QString colorToHex(const QColor& color);
// Six characters, a pair of hexadecimal digits for each of red, green and
// blue (a pair read as far as its digits go); a text of any other length is black.
QColor hexToColor(const QString& text);
// "red,green,blue": each field's leading decimal number, clamped to 0 to 255;
// any other number of fields is black.
QColor stringToColor(const QString& text);
// Either form: with commas the decimal one, else the hexadecimal one.
QColor convertColorString(const QString& text);

} // namespace colorText
