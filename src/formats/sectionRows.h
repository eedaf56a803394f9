#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>

class Document;
class XmlElement;
class TextClass;

// What the format steps do to the document being filled or saved: its
// sections, the window's place and the section range that its file keeps.
namespace sectionRows {

// A new section at the end of theText, its name, selection, scroll position
// and colour read from a Section element's attributes; its text is empty.
std::shared_ptr<TextClass> newSection(Document& document, const XmlElement& element);
// Announces the last section, now that its text is read.
void announceSection(Document& document);

// left, top, width, height, section list width and selected row.
QStringList windowInfo(const Document& document);
// Records the six fields, a missing one as 0; the last is the row to select.
void readWindowInfo(Document& document, const QStringList& fields);

// A section range between its name form (the document) and its number form
// (the file), both TAB-separated; sectionNames is 1-based. Names match
// ignoring case, a name borne twice by its last section; entries that name
// no section are dropped.
QString sectionRangeToNumbers(const QString& names, const QStringList& sectionNames);
QString sectionRangeToNames(const QString& numbers, const QStringList& sectionNames);

} // namespace sectionRows
