// The document window's export commands: the range and the HTML settings are
// asked here, the export itself is the export feature's.
#include "window/docWindow.h"

#include "appvalues/GlobalsModuleAppValues.h"
#include "dialogs/HTMLExportWindow.h"
#include "document/HTMLPrefsClass.h"
#include "export/HTMLExport.h"
#include "export/TextExport.h"
#include "framework/Seams.h"
#include "window/SectionQuestions.h"

bool docWindow::_ExportasText_Action()
{
    // A dismissed question and an empty range both end up as an empty string, so the one test
    // below covers them and nothing is exported.
    const QString range = SectionQuestions::loadSelectionRange(doc()).value_or(QString());
    if (range.isEmpty())
        return true;
    // Selecting the row already shown stores the pane's text in its section; without this the
    // export would miss the latest edits.
    if (selectedRow() >= 0)
        selectRow(selectedRow());
    TextExport::exportSections(sectionPane(), range);
    return true;
}

bool docWindow::_ExportasHTML_Action()
{
    if (Seams::optionKey())
        return true;
    if (selectedRow() >= 0)
        selectRow(selectedRow());
    const QString range = SectionQuestions::loadSelectionRange(doc()).value_or(QString());
    if (range.isEmpty())
        return true;
    // The settings object is made on first use and then kept, so the next export starts from the
    // last accepted choices.
    if (!HTMLPrefs)
        HTMLPrefs = std::make_shared<HTMLPrefsClass>();
    const QString folder =
        GlobalsModule::returnSupportFileLocation(QStringLiteral("HTML Templates"));
    // Sections in the range are separated by tabs, so a tab means at least two: "A\tB" passes true
    // here and is split into two entries below.
    const std::optional<HTMLPrefsClass> chosen = HTMLExportWindow::ask(
        *HTMLPrefs, HTMLExport::templateNames(folder), range.contains(QChar('\t')));
    // Leaving the dialog without an answer skips both the assignment and the export.
    if (!chosen)
        return true;
    *HTMLPrefs = *chosen;
    HTMLExport::exportSections(
        sectionPane(), range.split(QChar('\t')),
        {folder, GlobalsModule::returnDefaultTemplate(QString()),
         GlobalsModule::returnDefaultTemplate(QStringLiteral("TOC Template"))});
    return true;
}

bool docWindow::_UtilitiesMarkasHTML_Action()
{
    HTMLExport::markAsHTML(sectionPane());
    return true;
}
