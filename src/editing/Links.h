#pragma once

#include <QString>

class SectionPane;

// Link and insert codes: writing them through the Section/Link Tag dialog,
// and following a code or a name to its section or bookmark.
namespace Links {

void insertLink(SectionPane& pane);
// Shows the section or bookmark that a link or insert code, or a bare name,
// names; whether there was one.
bool isHotLink(SectionPane& pane, const QString& text);

} // namespace Links
