#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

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
// Asks for a new bookmark's name, refusing the names taken; none after Cancel.
using AskBookmarkName = std::function<std::optional<QString>(const QStringList& taken)>;
// Makes the selection a bookmark, or puts one of the name asked for at the caret.
void insertBookmark(SectionPane& pane, const AskBookmarkName& askName);
// Jumps to the named bookmark, or with Option writes a link to it.
void bookmarkMenuItem_Action(SectionPane& pane, const QString& name);
void clearSectionBookmarks(SectionPane& pane);
void clearAllBookmarks(SectionPane& pane);

} // namespace Bookmarks
