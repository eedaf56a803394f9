#pragma once

// Maps the font names the program and its documents use but Linux lacks
// ("Geneva", "Monaco", "Times" ...) to the DejaVu families. Run once at
// start-up, before any window exists.
namespace FontSubstitutions {

void install();

} // namespace FontSubstitutions
