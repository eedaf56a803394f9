#pragma once

#include <QString>
#include <QStringList>

// Writes benchmark documents as the program saves them, opening with their
// first section shown in the pane, as a writer's document reopens.
namespace BenchDocument {

// Sections of about wordsPerSection words each, named "Chapter 1", "Chapter
// 2" ..., cut from the paragraphs (given with "\n" ends) at paragraph ends;
// the first section's caret stands at that share of its text.
bool write(const QString& path, const QStringList& paragraphs, int wordsPerSection,
           double caretAt = 0);

} // namespace BenchDocument
