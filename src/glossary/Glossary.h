#pragma once

#include <QString>

class SectionPane;

// Glossary expansion: the abbreviation before the caret (or the selection)
// becomes its expansion from the application glossary or, failing that, the
// external glossaries, with the date and time codes filled in.
namespace Glossary {

void processGlossaryItem(SectionPane& pane);
// The entry of the application glossary with the name, ignoring case; 0 for none.
int returnGlossaryItem(const QString& name);
// Puts entry `index` of the application glossary in place of the selection.
void doGlossaryItem(SectionPane& pane, int index);
// The place of the name among the external glossaries' keys; -1 for none.
int returnGlobalGlossaryItem(const QString& name);
void doGlobalGlossaryItem(SectionPane& pane, int position);
// Fills in the date and time codes of an expansion.
QString doGlossaryReplace(const QString& text);

} // namespace Glossary
