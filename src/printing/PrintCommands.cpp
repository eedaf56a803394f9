#include "printing/PrintCommands.h"

#include "document/Document.h"
#include "document/SectionPane.h"
#include "document/TextClass.h"
#include "document/pSnippetClass.h"
#include "export/SectionText.h"
#include "formats/PageSetupText.h"
#include "framework/ProgressSink.h"
#include "framework/Seams.h"
#include "framework/StyledText.h"
#include "printing/PrintDialog.h"
#include "printing/PrintGlobals.h"
#include "settings/GlobalsModuleSettings.h"
#include "stats/StatsGathering.h"

#include <QPrinter>

namespace {

std::shared_ptr<QPrinter> newPrinter()
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    QPageLayout layout = printer->pageLayout();
    if (PageSetupText::fromText(GlobalsModule::gPrinterSettings, layout))
        printer->setPageLayout(layout);
    return printer;
}

// The job prints the document's own header and footer, or the application's
// where the document has none. Copies, so the job changes neither.
void takeHeadFoot(const Document& document)
{
    for (int i : {0, 1}) {
        const std::shared_ptr<pSnippetClass>& own = document.docHeadFoot.value(i);
        const std::shared_ptr<pSnippetClass>& fallback = PrintGlobals::gHeadFoot.value(i);
        const std::shared_ptr<pSnippetClass>& chosen = own ? own : fallback;
        PrintGlobals::gPrintHeadFoot[i] =
            std::make_shared<pSnippetClass>(chosen ? *chosen : pSnippetClass());
    }
}

// Makes the job's printer, asking for a page setup when none was ever
// accepted, and opens the preview window on the sections the print text's
// markers stand for: modal for a preview, hidden for a print.
void openPreview(SectionPane& pane, const QStringList& sectionNames)
{
    GlobalsModule::printer = newPrinter();
    if (GlobalsModule::gPrinterSettings.isEmpty()) {
        if (!Seams::pageSetupDialog(GlobalsModule::printer.get(), pane.window()))
            return;
        GlobalsModule::gPrinterSettings =
            PageSetupText::toText(GlobalsModule::printer->pageLayout());
    }
    takeHeadFoot(pane.document());
    PrintDialog* preview = PrintDialog::instance(pane.window());
    preview->printLayout().sectionNames = sectionNames;
    if (preview->Event_Open() && GlobalsModule::gPrintPreview)
        Seams::runModal(preview);
    PrintDialog::releaseInstance();
}

// The text to print, in the default style.
void takePrintText(QString text)
{
    TextStyle style;
    style.font = GlobalsModule::gDefaultFont;
    style.size = GlobalsModule::gDefaultSize;
    PrintGlobals::gTheStyledText = std::make_shared<StyledText>(text, style);
    PrintGlobals::gTheText = std::move(text);
}

} // namespace

namespace PrintCommands {

void pageSetup(QWidget* parent)
{
    QPrinter setup(QPrinter::HighResolution);
    QPageLayout layout = setup.pageLayout();
    if (PageSetupText::fromText(GlobalsModule::gPrinterSettings, layout))
        setup.setPageLayout(layout);
    if (Seams::pageSetupDialog(&setup, parent))
        GlobalsModule::gPrinterSettings = PageSetupText::toText(setup.pageLayout());
}

void menuPrintSection(SectionPane& pane)
{
    const int section = pane.shownSection();
    if (section < 1)
        return;
    pane.showSection(section);
    printOneSection(pane, section);
}

void printOneSection(SectionPane& pane, int section)
{
    const Document& document = pane.document();
    if (section < 1 || section > document.ubound())
        return;
    takePrintText(SectionText::printText(document, section));
    openPreview(pane, {document.theText[section]->name});
}

void printSections(SectionPane& pane, const QString& range)
{
    if (range.isEmpty())
        return;
    const Document& document = pane.document();
    ProgressSink& progress = ProgressSink::current();
    const bool showProgress = StatsGathering::returnTotalBytes(document.theText) > 100000;
    if (showProgress)
        progress.startProgress(QStringLiteral("Processing..."), QString(), 0);
    SectionText::Combined printed = SectionText::printText(document, range);
    takePrintText(std::move(printed.text));
    if (showProgress)
        progress.stopProgress();
    // The layout names the sections by their markers: empty sections left
    // out of the text are left out of the names too.
    openPreview(pane, printed.names);
}

} // namespace PrintCommands
