#pragma once

#include <QString>

// The one counting operation behind every number the statistics show. A pure
// function of its two arguments.
namespace TextCounter {

// kind: "C" characters, "L" lines (paragraphs), "W" words, "S" sentences,
// "QW" the quick word estimate from the length alone; any other kind gives 0.
// The kind ignores letter case.
int countEm(const QString& kind, const QString& text);

// The text as the counts see it: blanks, tabs and line ends trimmed from both
// ends, every CRLF, CR or LF turned into one CR.
QString prepared(const QString& text);

} // namespace TextCounter
