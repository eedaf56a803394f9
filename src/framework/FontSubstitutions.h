#pragma once

#include <QString>

// Maps the font names the program and its documents use but Linux lacks
// ("Geneva", "Monaco", "Times" ...) to the DejaVu families. Run once at
// start-up, before any window exists.
namespace FontSubstitutions {

void install();
// The installed family that text in the named font is drawn with.
QString familyInUse(const QString& name);

} // namespace FontSubstitutions
