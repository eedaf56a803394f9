#pragma once

#include <QString>

// The one counting operation behind every number the statistics show. A pure
// function of its arguments.
namespace TextCounter {

struct Counts
{
    int chars = 0;
    int lines = 0; // paragraphs
    int words = 0;
    int sentences = 0;
};

// Characters are counted as the writer sees them: a surrogate pair (an emoji,
// a rare ideograph) is one character, and so is a surrogate left alone.

// kind: "C" characters, "L" lines (paragraphs), "W" words, "S" sentences,
// "QW" the quick word estimate from the length alone; any other kind gives 0.
// The kind ignores letter case.
int countEm(const QString& kind, const QString& text);

// The four full counts at once, in one pass over the text. They count the
// text with blanks, tabs and line ends trimmed from both ends and every CRLF,
// CR or LF taken as one line end.
Counts countAll(const QString& text);

// countEm's "C" of a view, so that a part of a text is counted without
// being copied.
int countChars(QStringView text);
// The characters of a text both ways in one pass: counted as countChars
// counts them and as they stand, as characterLength counts them.
struct Characters
{
    int counted = 0;
    int length = 0;
};
Characters countCharacters(QStringView text);
// countEm's "QW" of a text of that length.
int quickWords(qsizetype length);

// The characters of the text as it stands: nothing trimmed, every line end
// as stored.
int characterLength(const QString& text);

} // namespace TextCounter
