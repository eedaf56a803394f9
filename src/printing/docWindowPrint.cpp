// The document window's print commands.
#include "window/docWindow.h"

#include "app/GlobalsModule.h"
#include "app/progressWindow.h"
#include "document/TextClass.h"
#include "document/pSnippetClass.h"
#include "export/SectionText.h"
#include "formats/PageSetupText.h"
#include "framework/Seams.h"
#include "framework/StyledText.h"
#include "printing/PrintDialog.h"
#include "printing/PrintGlobals.h"
#include "stats/StatsGathering.h"
#include "stats/StatusLine.h"
#include "window/SectionListBox.h"

#include <QPrinter>

namespace {

// Builds the printer with its own default layout as the starting point; the stored page setup
// replaces that only when its text can be read, so an empty or unreadable setup leaves the
// defaults in force.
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
void takeHeadFoot(const docWindow& window)
{
    // Entries 0 and 1 are chosen independently: a document with only one of its own takes just the
    // other from the application. Where neither has one, an empty snippet goes in, so the job
    // never meets a null entry.
    for (int i : {0, 1}) {
        const std::shared_ptr<pSnippetClass>& own = window.docHeadFoot.value(i);
        const std::shared_ptr<pSnippetClass>& fallback = PrintGlobals::gHeadFoot.value(i);
        const std::shared_ptr<pSnippetClass>& chosen = own ? own : fallback;
        PrintGlobals::gPrintHeadFoot[i] =
            std::make_shared<pSnippetClass>(chosen ? *chosen : pSnippetClass());
    }
}

// Makes the job's printer, asking for a page setup when none was ever
// accepted, and opens the engine: modal for a preview, hidden for a print.
void openEngine(docWindow* parent, const QString& sectionRange)
{
    // The dialog below edits this same printer, so a setup accepted there applies to the current
    // job without building the printer again.
    GlobalsModule::printer = newPrinter();
    if (GlobalsModule::gPrinterSettings.isEmpty()) {
        // Cancelling drops the job before an engine is made. The stored setup stays empty, so the
        // next print asks again.
        if (!Seams::pageSetupDialog(GlobalsModule::printer.get(), parent))
            return;
        GlobalsModule::gPrinterSettings =
            PageSetupText::toText(GlobalsModule::printer->pageLayout());
    }
    takeHeadFoot(*parent);
    PrintDialog* engine = PrintDialog::instance(parent);
    engine->sectionRange = sectionRange;
    // Only a preview whose opening succeeded runs modally. In the other cases control falls
    // through, and the instance is released all the same.
    if (engine->Event_Open() && GlobalsModule::gPrintPreview)
        Seams::runModal(engine);
    PrintDialog::releaseInstance();
}

} // namespace

void docWindow::addPrintExportMenuHandlers()
{
    using Action = bool (docWindow::*)();
    const QList<std::pair<const char*, Action>> table = {
        {"FilePageSetup", &docWindow::_FilePageSetup_Action},
        {"FilePrint", &docWindow::_FilePrint_Action},
        {"FilePrintAll", &docWindow::_FilePrintAll_Action},
        {"FilePrintPreview", &docWindow::_FilePrintPreview_Action},
        {"ExportasText", &docWindow::_ExportasText_Action},
        {"ExportasHTML", &docWindow::_ExportasHTML_Action},
        {"UtilitiesMarkasHTML", &docWindow::_UtilitiesMarkasHTML_Action},
    };
    // Each handler copies the member pointer, because the table is gone once this method returns;
    // it also holds the window itself.
    for (const auto& [name, action] : table)
        AddMenuHandler(QString::fromLatin1(name),
                       std::function<bool()>([this, action] { return (this->*action)(); }));
}

bool docWindow::_FilePageSetup_Action()
{
    // Works on a printer of its own, leaving the current job's printer alone. An accepted layout
    // reaches printing through the stored text, which the next job reads; cancelling keeps the old
    // text.
    QPrinter setup(QPrinter::HighResolution);
    QPageLayout layout = setup.pageLayout();
    if (PageSetupText::fromText(GlobalsModule::gPrinterSettings, layout))
        setup.setPageLayout(layout);
    if (Seams::pageSetupDialog(&setup, this))
        GlobalsModule::gPrinterSettings = PageSetupText::toText(setup.pageLayout());
    return true;
}

bool docWindow::_FilePrint_Action()
{
    // Holding the option key turns the print into a preview. The flag must be set before the call
    // below, since opening the engine reads it.
    GlobalsModule::gPrintPreview = Seams::optionKey();
    menuPrintSection();
    return true;
}

bool docWindow::_FilePrintAll_Action()
{
    GlobalsModule::gPrintPreview = false;
    menuPrintAllSections();
    return true;
}

bool docWindow::_FilePrintPreview_Action()
{
    GlobalsModule::gPrintPreview = true;
    menuPrintAllSections();
    return true;
}

void docWindow::menuPrintSection()
{
    // List rows count from 0 and sections from 1, so row 0 prints section 1; a negative row means
    // nothing is selected and nothing is printed.
    const int row = topicsList->ListIndex();
    if (row < 0)
        return;
    selectRow(row);
    printOneSection(row + 1);
}

namespace {

// The text to print, in the default style.
void takePrintText(QString text)
{
    TextStyle style;
    style.font = GlobalsModule::gDefaultFont;
    style.size = GlobalsModule::gDefaultSize;
    // The styled text must be built first: the next line moves the string away, and in the other
    // order the styled text could come out empty.
    PrintGlobals::gTheStyledText = std::make_shared<StyledText>(text, style);
    PrintGlobals::gTheText = std::move(text);
}

} // namespace

void docWindow::printOneSection(int section)
{
    // Both ends are valid: with an upper bound of 3, sections 1, 2 and 3 print, while 0 and 4 do
    // nothing.
    if (section < 1 || section > ubound())
        return;
    takePrintText(SectionText::printText(doc(), section));
    openEngine(this, theText[section]->name);
}

void docWindow::menuPrintAllSections()
{
    if (selectedRow() >= 0)
        selectRow(selectedRow());
    // No range and an empty range are treated alike: the command ends without touching the print
    // text.
    const QString range = loadSelectionRange().value_or(QString());
    if (range.isEmpty())
        return;
    // Exactly 100000 bytes still shows no progress. The window covers only the gathering of the
    // text and is closed before the engine opens.
    const bool showProgress = StatsGathering::returnTotalBytes(theText) > 100000;
    if (showProgress)
        progressWindow()->startProgress(QStringLiteral("Processing..."), QString(), 0);
    SectionText::Combined printed = SectionText::printText(doc(), range);
    // Only the text is moved out; the names in the same result are still needed for the engine
    // below.
    takePrintText(std::move(printed.text));
    if (showProgress)
        progressWindow()->stopProgress();
    // The engine names the sections by their markers: empty sections left
    // out of the text must be left out of the names too.
    openEngine(this, printed.names.join(QChar('\t')));
}
