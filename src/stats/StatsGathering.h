#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class StatsClass;
class TextClass;

// The counts behind the statistics window, taken from a document's sections.
// Sections are 1-based (element 0 stays empty); the result is zero-based:
// "Selection" first, "All Sections" last.
namespace StatsGathering {

using Sections = QList<std::shared_ptr<TextClass>>;
using Table = QList<std::shared_ptr<StatsClass>>;

// The words per page of the estimate, never below 1.
int wordsPerPage();

// Recounts the section when its length differs from the length last counted,
// and always brings its page estimate up to date.
void loadInfo(TextClass& section);
// Every section, as above.
void loadInfo(const Sections& sections);

// Every section of the document, in order.
Table gatherFull(const Sections& sections, const QString& selectedText);

// The current section only (selectedRow counts from 0, -1 for none).
// shownLength, when given, is that section's characterLength, already
// counted by the caller.
Table gatherBrief(const Sections& sections, int selectedRow, const QString& selectedText,
                  std::optional<int> shownLength = std::nullopt);

// The total length in characters of all sections.
int returnTotalBytes(const Sections& sections);

} // namespace StatsGathering
