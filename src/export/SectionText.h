#pragma once

#include <QString>
#include <QStringList>

class Document;
class InsertExpansion;

// The text that export, Copy Sections and printing take from a document: a
// range of sections (their names, TAB-separated, in the chosen order)
// combined, insert codes expanded and the other codes removed. A section's
// text is read as last stored, so a window stores its pane first.
namespace SectionText {

// How combineSections joins the sections of a range.
enum class Joining {
    Dividers,     // the preferences' section divider before every section
    PrintMarkers, // a zero character before every section, "<N>" after the CR
                  // between sections when each section starts a new page
};

struct Combined
{
    QString text;
    QStringList names; // the sections written, in order
};

// The first section of that name, letter case ignored; 1 when none has it.
int returnSectionNumber(const Document& doc, const QString& name);
// The same for each of the names, looked up at once.
QList<int> sectionNumbers(const Document& doc, const QStringList& names);

// The first section of the range is always written; a later one is left out
// when it is empty, and the range ends at a name that stands for the first
// section. Nothing for a document without sections.
Combined combineSections(const Document& doc, const QString& range, Joining joining);

// The text as an edit field gives it back: U+2028 as LF and U+2029 as CR, the
// field's own line and paragraph separators, and the frame marks U+FDD0 and
// U+FDD1 as CR.
QString asFieldText(const QString& text);

// Every insert code replaced by the text of the section it names, read as an
// edit field gives it back. An export of several texts passes one expansion
// of the document's sections, which bounds what they insert together.
QString HTMLHandleInsert(const QString& text, const Document& doc);
QString HTMLHandleInsert(const QString& text, InsertExpansion& inserts);
// Bookmark codes, named and plain, removed; "<tab>" made a tab.
QString removeBookmarkCodes(const QString& text);
// Link and insert codes removed.
QString removeInsertCodes(const QString& text);

// What Export as Text writes, with CR line ends: a single section as it
// stands, more with their dividers; every code removed.
QString exportText(const Document& doc, const QString& range);
// What Copy Sections puts on the clipboard: as exported, but page and
// centring codes kept.
QString copyText(const Document& doc, const QString& range);
// What printing prints of one section, and of a range with the names of the
// sections it marks: bookmark, link and insert codes removed, page and
// centring codes kept for the print engine.
QString printText(const Document& doc, int section);
Combined printText(const Document& doc, const QString& range);

} // namespace SectionText
