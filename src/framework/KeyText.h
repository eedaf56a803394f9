#pragma once

#include <QString>

// The one-character text of a key that carries no printable text, as the
// key handlers test it: Help 5, Backspace 8, Tab 9, Return 13, Escape 27 and
// the arrows 28 (left) to 31 (down); empty for every other key.
QString classicKeyText(int qtKey);
