#pragma once

#include <QString>

class SectionPane;

// Export as Text on a document: the chosen sections without their codes,
// with the platform's line ends.
namespace TextExport {

// Exports the sections of the range (their names, TAB-separated), asking
// where; a failure is reported.
void exportSections(SectionPane& pane, const QString& range);
// Writes the text of the single section shown, asking where.
void exportSection(SectionPane& pane, const QString& text);
// Writes the text of several sections, asking where.
void exportAll(SectionPane& pane, const QString& text);

} // namespace TextExport
