#pragma once

class EditField;

namespace docWinModule {

// Widens the field's insertion point to the word or in-text code around it:
// from after the nearest blank or CR to the left, to the nearest ">" or CR to
// the right. True when it selected something; false leaves the field alone.
bool selectCurrentWord(EditField* field);

} // namespace docWinModule
