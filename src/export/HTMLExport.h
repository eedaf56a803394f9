#pragma once

#include "export/exportModule.h"

#include <QString>
#include <QStringList>

class SectionPane;

// Export as HTML on a document: one section, all chosen sections in one file,
// or one page per section with a table of contents, as the document's HTML
// settings ask, with templates from a folder of "name-doc.html" and
// "name-toc.html" pairs.
namespace HTMLExport {

// The names of the template pairs in the folder, each once, in its order.
QStringList templateNames(const QString& templatesFolder);
// Exports the named sections, asking where; a failure is reported.
void exportSections(SectionPane& pane, const QStringList& sections,
                    const exportModule::HTMLTemplates& templates);
// Marks the pane's selection as HTML, "<h>" and "</h>" on lines of their own.
void markAsHTML(SectionPane& pane);

} // namespace HTMLExport
