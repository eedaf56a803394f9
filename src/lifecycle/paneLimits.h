#pragma once

#include <QString>

class Document;

// What the editing pane can show of a document just read.
namespace paneLimits {

// Why the document read from the file cannot be shown: a section holds a
// paragraph longer than the pane lays out. Empty when every section can be.
QString unshowableParagraph(const Document& document, const QString& file);

} // namespace paneLimits
