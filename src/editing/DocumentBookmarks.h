#pragma once

class Document;

// The bookmark codes in a document's stored texts.
namespace DocumentBookmarks {

// The names of the bookmark codes in the stored texts, read again into the
// document's list of bookmarks.
void buildNamedBookmarks(Document& doc);
// Takes every bookmark code out of the stored texts; whether any went.
bool removeAllBookmarks(Document& doc);

} // namespace DocumentBookmarks
