/*
 * Converts a document stored in a resource fork into a new document window. Everything is first
 * read into a ClassicDocument; its sections and settings are copied into a Document, which the new
 * window then takes over, and the position, selected row and toolbar are applied to the window
 * itself. A damaged fork, a lack of memory or a paragraph the pane cannot show is found before the
 * window is made, so those cases end with a beep and a message and leave no window behind.
 */
#include "app/App.h"

#include "app/GlobalsModule.h"
#include "app/progressWindow.h"
#include "document/Document.h"
#include "document/TextClass.h"
#include "editing/Bookmarks.h"
#include "foreign/ClassicDocument.h"
#include "formats/FileSettings.h"
#include "framework/BoundedFile.h"
#include "framework/ResourceFork.h"
#include "framework/Seams.h"
#include "lifecycle/fileModule.h"
#include "lifecycle/paneLimits.h"
#include "printing/PrintGlobals.h"
#include "stats/StatsGathering.h"
#include "window/WindowLayout.h"
#include "window/docWinModule.h"
#include "window/docWindow.h"
#include "window/fileModuleWindows.h"

#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>

#include <new>

namespace {

// The application's header (0) or footer (1), copied field for field.
std::shared_ptr<pSnippetClass> applicationSnippet(int index)
{
    // Copied, not shared, so a later change to the document's header or footer does not reach the
    // application's. Where the application has none at this index, a blank one is made.
    const std::shared_ptr<pSnippetClass>& own = PrintGlobals::gHeadFoot.value(index);
    return std::make_shared<pSnippetClass>(own ? *own : pSnippetClass());
}

void addSections(Document& document, const ClassicDocument& classic)
{
    // The list begins with an empty slot, so sections count from 1: three classic sections give
    // four entries, the first of them null.
    document.theText = {nullptr};
    for (const ClassicDocument::Section& section : classic.sections) {
        auto record = std::make_shared<TextClass>();
        record->name = TextClass::validName(section.name);
        record->text = section.text;
        record->selStart = section.selStart;
        record->selLength = section.selLength;
        document.theText.append(record);
        // Events may run between sections because the half-filled document still belongs to
        // convertOldQL alone and no window shows it.
        Seams::doEvents();
    }
}

// Before a section is in the pane: laying the columns out again collapses
// the pane's selection, which would reach the section when it is stored.
void applyGeometry(docWindow& window, const ClassicDocument& classic)
{
    // A file without a stored position leaves the window the geometry it was created with.
    if (const auto& position = classic.windowPosition) {
        window.setGeometry(position->left, position->top, position->width, position->height);
        window.oldColumn = position->column;
        window.windowLayout().adjustColumns(window.oldColumn);
    }
}

// What the file lacks is filled in: header and footer from the application's, printing from the
// program's defaults, each as the document's own copy. Without a stored background the document
// keeps the pane colour it already has.
void addSettings(Document& document, const ClassicDocument& classic)
{
    document.docHeadFoot = {
        classic.header ? std::make_shared<pSnippetClass>(*classic.header) : applicationSnippet(0),
        classic.footer ? std::make_shared<pSnippetClass>(*classic.footer) : applicationSnippet(1)};
    document.theSectionRange = classic.sectionRange;
    document.docPrint = std::make_shared<docPrintingClass>(
        classic.printing ? *classic.printing : fileModule::programSettings().printDefaults);
    document.HTMLPrefs = std::make_shared<HTMLPrefsClass>(classic.htmlPrefs);
    if (classic.background)
        document.paneColor = *classic.background;
    document.defaultStyle = classic.defaultStyle;
}

void applySettings(docWindow& window, const ClassicDocument& classic)
{
    // Replaces the selection of the first row that convertOldQL made just before.
    if (classic.windowPosition)
        window.selectRow(classic.windowPosition->row);
    // The flag is set before the layout is updated, and the update runs only for a file whose
    // toolbar is off.
    window.gToolbar = classic.toolbar;
    if (!classic.toolbar)
        window.windowLayout().updateToolbar();
    fileModule::applyLoadedSettings(window, false);
}

} // namespace

// A classic document becomes a new, untitled document marked as changed. Its
// page setup is left alone: it was written for the classic system's printing
// and would replace the page setup of every document.
void App::convertOldQL(const QString& path)
{
    GlobalsModule::gIsOpening = true;
    // Clears the flag on each early return and when an exception passes through. The successful
    // path clears it sooner, and doing so twice does no harm.
    auto notOpening = qScopeGuard([] { GlobalsModule::gIsOpening = false; });
    std::unique_ptr<ResourceFork> fork = ResourceFork::OpenResourceFork(path);
    if (!fork) {
        Seams::Beep();
        Seams::MsgBox(QStringLiteral("Sorry, “%1” could not be converted: its resource fork is "
                                     "damaged.")
                          .arg(QFileInfo(path).fileName()));
        return;
    }

    const QFileInfo info(path);
    auto document = std::make_unique<Document>();
    const int sections = fork->ResourceCount("TEXT");
    // The length is one step for each TEXT resource and two more, so five of them give 7; the
    // miscellaneous data takes one of the extra steps.
    progressWindow()->startProgress(QStringLiteral("Converting Quillet 1.3 file \"") +
                                        info.fileName() + QLatin1Char('"'),
                                    QString(), sections + 2);
    ClassicDocument classic;
    // Both reading and copying are covered, since for a while the texts may be held by classic and
    // by the document.
    try {
        classic.read(*fork, [](const QString& name) {
            progressWindow()->updateProgress(QStringLiteral("Converting Section ") + name, 1);
        });
        fork->Close();
        addSections(*document, classic);
    } catch (const std::bad_alloc&) {
        // The fork and what was read are released first, so that the message has memory to work
        // with.
        fork.reset();
        classic = ClassicDocument();
        progressWindow()->stopProgress();
        Seams::Beep();
        Seams::MsgBox(BoundedFile::message(path, BoundedFile::Status::OutOfMemory));
        return;
    }
    // An empty text means that the pane can show each paragraph. Checked before the window is
    // made, so only the progress window has to be put away.
    if (const QString problem = paneLimits::unshowableParagraph(*document, path);
        !problem.isEmpty()) {
        progressWindow()->stopProgress();
        Seams::Beep();
        Seams::MsgBox(problem);
        return;
    }
    progressWindow()->updateProgress(QStringLiteral("Converting misc data"), 1);
    // Must come before the window is made: the move into docWindow leaves this pointer empty.
    addSettings(*document, classic);

    QPointer<docWindow> window = new docWindow(std::move(document));
    window->hide();
    docWinModule::setTitle(*window, info.fileName() + QStringLiteral(" (converted)"));
    addWindow(info.absoluteFilePath());
    GlobalsModule::addRecentFile(info.absoluteFilePath());
    applyGeometry(*window, classic);
    window->oldCategory = 0;
    // Row -1 stands for no row, where the file had no sections. Selecting comes after
    // applyGeometry, which would otherwise collapse the selection the section brought along.
    window->selectRow(classic.sections.isEmpty() ? -1 : 0);
    applySettings(*window, classic);
    progressWindow()->stopProgress();

    StatsGathering::loadInfo(window->theText);
    // Cleared here, not left to the guard, so that the palettes, the window menu and the bookmarks
    // are updated with the opening already over.
    GlobalsModule::gIsOpening = false;
    GlobalsModule::updatePalettes(false);
    GlobalsModule::addWindowMenu(window);
    Bookmarks::buildNamedBookmarks(window->sectionPane());
    adjustWindowSize(window);
    window->textHasChanged(true);
    // Shown last, hidden since it was made, so the user does not see the window being filled and
    // moved.
    window->show();
}
