#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class Document;
class SectionPane;

// The section commands on a document and the pane that shows it. Section
// numbers are 1-based; what asks the user (a name, an order, a confirmation)
// is asked by the caller, which hands the answer in.
namespace SectionCommands {

// The names of the document's sections, in order.
QStringList sectionNames(const Document& doc);
// A section name may not be blank or hold a TAB, CR or LF.
bool isValidSectionName(const QString& name);
// A valid section name that no section has yet, numbered when taken.
QString returnValidName(const Document& doc, const QString& wanted);

// Adds a section after the one shown, or at the end when none is, and shows
// it; answers its number, or 0 for an empty name.
int addTopic(SectionPane& pane, const QString& name);
// Adds a section as addTopic does, holding the text given with its line ends
// made CRs, and shows it.
void addSectionWithText(SectionPane& pane, const QString& name, const QString& text);
// Replaces a section's stored text; the pane follows when it shows it, keeping
// its caret and scroll position.
void replaceSectionText(SectionPane& pane, int n, const QString& text);
// Deletes the section shown and shows the one before it.
void delTopic(SectionPane& pane);
// Adds a copy of the section shown under the name given, after it, and
// leaves the source shown; an empty name adds nothing.
void duplicateSection(SectionPane& pane, const QString& name);
// Renames section n; a blank, invalid or taken name leaves it as it is.
void doRenameSection2(Document& doc, int n, const QString& newName);
// Joins the sections of the TAB-joined names into the first of them; a name
// that names no section leaves every section as it is.
void mergeSectionRange(SectionPane& pane, const QString& range);
// Puts the sections in the TAB-joined order and shows the one named.
void menuRearrangeSections2(SectionPane& pane, const QString& order, const QString& nameToSelect);
// The colour of a colour menu's caption; "Custom Color" asks for one, starting
// from the pane's text colour, which it also answers after Cancel.
QColor chooseColor(SectionPane& pane, const QString& colorName);

} // namespace SectionCommands
