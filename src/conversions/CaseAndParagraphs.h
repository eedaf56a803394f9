#pragma once

#include <QString>

class SectionPane;

// The Case and Paragraph submenus: letter case of the selection, and
// bullets, numbers and sorting of its lines.
namespace CaseAndParagraphs {

// 0 upper case, 1 lower case, 2 title case, 3 sentence case.
void doCase(SectionPane& pane, int kind);
// 0 bullets, 1 numbers, 2 sorted, 3 sorted in reverse.
void doParagraph(SectionPane& pane, int kind);
// Puts the marker ("#" numbers the lines) and a tab before each line.
void bulletReplace(SectionPane& pane, const QString& marker);
void paragraphSort(SectionPane& pane, bool reverse);

} // namespace CaseAndParagraphs
