#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>

class Document;
class XmlElement;
class TextClass;

// What the format steps do to the document being filled or saved: its
// sections and the window's place that its file keeps.
namespace sectionRows {

// A new section at the end of theText, its name, selection, scroll position
// and colour read from a Section element's attributes; its text is empty.
std::shared_ptr<TextClass> newSection(Document& document, const XmlElement& element);
// Announces the last section, now that its text is read.
void announceSection(Document& document);

// left, top, width, height, section list width and selected row.
QStringList windowInfo(const Document& document);
// Records the six fields, a missing one as 0, and the row to select.
void readWindowInfo(Document& document, const QStringList& fields);

} // namespace sectionRows
