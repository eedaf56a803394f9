#pragma once

#include <QString>

class SectionPane;

// Bookmark codes: the document's list of bookmark names, the jumps to them,
// and the commands that insert and clear them.
namespace Bookmarks {

// Stores the pane and reads the names of the bookmark codes again.
void buildNamedBookmarks(SectionPane& pane);
// Selects the first occurrence of the code, from the section shown on; whether
// there was one.
bool findNamedBookmark(SectionPane& pane, const QString& code);
// Selects the next bookmark code after the selection, wrapping round through
// the sections; whether there was one.
bool findNextBookmark(SectionPane& pane);
// Makes the selection a bookmark, or puts one named in a dialog at the caret.
void insertBookmark(SectionPane& pane);
// Jumps to the named bookmark, or with Option writes a link to it.
void bookmarkMenuItem_Action(SectionPane& pane, const QString& name);
void clearSectionBookmarks(SectionPane& pane);
void clearAllBookmarks(SectionPane& pane);

} // namespace Bookmarks
