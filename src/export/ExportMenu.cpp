// The range and the HTML settings are asked here; the exports themselves are
// TextExport's and HTMLExport's.
#include "export/ExportMenu.h"

#include "appvalues/GlobalsModuleAppValues.h"
#include "document/Document.h"
#include "document/HTMLPrefsClass.h"
#include "document/SectionPane.h"
#include "export/HTMLExport.h"
#include "export/TextExport.h"
#include "framework/EditField.h"
#include "framework/MenuTarget.h"
#include "framework/Seams.h"

namespace ExportMenu {

namespace {

bool exportAsText(SectionPane& pane)
{
    // No answer and an empty answer are treated alike: nothing is exported, yet the command counts
    // as handled.
    const QString range = pane.askSectionRange().value_or(QString());
    if (range.isEmpty())
        return true;
    pane.storePane();
    TextExport::exportSections(pane, range);
    return true;
}

bool exportAsHTML(SectionPane& pane, const AskHTMLSettings& askSettings)
{
    // With the option key down the command does nothing, but still reports itself handled.
    if (Seams::optionKey())
        return true;
    // The export reads the sections from the document, so the pane is stored first. This happens
    // before the range is asked, so a cancel leaves the pane stored.
    pane.storePane();
    const QString range = pane.askSectionRange().value_or(QString());
    if (range.isEmpty())
        return true;
    // A reference to the document's own pointer: settings made or changed here stay with the
    // document, and exportSections reads them from there.
    std::shared_ptr<HTMLPrefsClass>& settings = pane.document().HTMLPrefs;
    if (!settings)
        settings = std::make_shared<HTMLPrefsClass>();
    const QString folder =
        GlobalsModule::returnSupportFileLocation(QStringLiteral("HTML Templates"));
    // Section names are separated by tabs, so "Intro", a tab and "Notes" count as several sections
    // and are split into two names below.
    const std::optional<HTMLPrefsClass> chosen =
        askSettings(*settings, HTMLExport::templateNames(folder), range.contains(QChar('\t')));
    if (!chosen)
        return true;
    *settings = *chosen;
    HTMLExport::exportSections(
        pane, range.split(QChar('\t')),
        {folder, GlobalsModule::returnDefaultTemplate(QString()),
         GlobalsModule::returnDefaultTemplate(QStringLiteral("TOC Template"))});
    return true;
}

} // namespace

void addMenuHandlers(MenuTarget& target, SectionPane& pane, AskHTMLSettings askSettings)
{
    // The handlers keep references to the pane, so it must outlive their use by the target.
    target.AddMenuHandler(QStringLiteral("ExportasText"), [&pane] { return exportAsText(pane); });
    target.AddMenuHandler(
        QStringLiteral("ExportasHTML"),
        [&pane, askSettings = std::move(askSettings)] { return exportAsHTML(pane, askSettings); });
    target.AddMenuHandler(QStringLiteral("UtilitiesMarkasHTML"), [&pane] {
        HTMLExport::markAsHTML(pane);
        return true;
    });
    target.AddMenuEnabler([&target, &pane] {
        // The length alone: the text itself is not copied at every shortcut.
        const bool hasText = pane.pane().Length() > 0;
        target.EnableIfHandled(QStringLiteral("ExportasText"), hasText);
        target.EnableIfHandled(QStringLiteral("ExportasHTML"), hasText);
        // Marking needs a shown section but no text, since it can insert its marks into an empty
        // one.
        target.EnableIfHandled(QStringLiteral("UtilitiesMarkasHTML"), pane.shownSection() != 0);
    });
}

} // namespace ExportMenu
