#pragma once

class EditField;
class QString;
class docWindow;

namespace docWinModule {

// Widens the field's insertion point to the word or in-text code around it:
// from after the nearest blank or CR to the left, to the nearest ">" or CR to
// the right. True when it selected something; false leaves the field alone.
bool selectCurrentWord(EditField* field);
// Titles the window; the title carries the modified mark's place, and the
// desktop shows the document's file (none while untitled).
void setTitle(docWindow& window, const QString& title);

} // namespace docWinModule
