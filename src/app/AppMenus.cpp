/*
 * Carries out the application's menu commands and keeps the menus in step with its state.
 * Event_EnableMenuItems turns items on, rebuilds the window and recent-file menus from global
 * lists that count from 1, and then turns off automatic items that nothing answers. The file
 * commands mostly ask for a path and pass it to openFile, openTemplate or newDoc. A quit waits
 * while work is under way; otherwise the windows are closed one by one, and only when none refuses
 * are the documents' paths and the settings saved and the event loop ended.
 */
#include "app/App.h"

#include "app/AboutBox.h"
#include "app/GlobalsModule.h"
#include "app/HandOverQueue.h"
#include "app/Menu.h"
#include "app/prefsModule.h"
#include "app/progressWindow.h"
#include "app/windowItemClass.h"
#include "appvalues/FileTypes.h"
#include "dialogs/InfoPalette.h"
#include "framework/AppWindow.h"
#include "framework/FileNames.h"
#include "framework/FileTypeRegistry.h"
#include "framework/FloatingPalette.h"
#include "framework/MenuTarget.h"
#include "framework/Seams.h"
#include "framework/WindowList.h"
#include "help/helpWindowWeb.h"
#include "import/importModule.h"
#include "lifecycle/fileModule.h"
#include "prefs/applicationPrefs.h"
#include "prefs/updateWindow.h"
#include "scripteditor/scriptPalette.h"
#include "stats/StatsDialog.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

const QString supportMail = QStringLiteral(QUILLET_CONTACT);
const QString supportPage = QStringLiteral(QUILLET_HOMEPAGE "/support.html");

// Takes a null item, so the result of a menu accessor can be passed in unchecked.
void enable(MenuItem* item, bool on = true)
{
    if (item)
        item->setEnabled(on);
}

void rebuildWindowMenu()
{
    MenuItem* placeholder = windowMenuItem(0);
    if (!placeholder)
        return;
    auto& entries = GlobalsModule::gWindowMenuItems;
    // Slot 0 stands for no window: a list of size 4 has three windows, numbered 1 to 3, and a list
    // of size 1 has none, which brings the placeholder into view.
    const int count = int(entries.size()) - 1;
    placeholder->setVisible(count < 1);
    placeholder->setEnabled(false);
    // The old items are all closed before the first new one is made, so a rebuild does not list a
    // window twice.
    for (int n = count; n >= 1; --n) {
        if (entries[n] && entries[n]->theWindowMenuItem)
            entries[n]->theWindowMenuItem->Close();
    }
    for (int n = 1; n <= count; ++n) {
        if (!entries[n])
            continue;
        MenuItem* item = newwindowMenuItem();
        entries[n]->theWindowMenuItem = item;
        const QWidget* window = entries[n]->theWindowRef;
        // windowTitle returns Qt's [*] marker for unsaved changes as plain text, so it is cut out
        // of the caption.
        item->setCaption(window ? QString(window->windowTitle()).remove(QStringLiteral("[*]"))
                                : QString());
        item->setEnabled(true);
    }
}

void rebuildRecentMenu()
{
    MenuItem* submenu = FileOpenRecent();
    if (!submenu)
        return;
    submenu->setEnabled(true);
    const QStringList& paths = GlobalsModule::gRecentDocs;
    const int count = int(paths.size()) - 1;
    if (MenuItem* placeholder = RecentMenuItem(0)) {
        placeholder->setVisible(count < 1);
        placeholder->setEnabled(false);
    }
    auto& items = GlobalsModule::gRecentDocsMenuItem;
    for (int n = int(items.size()) - 1; n >= 1; --n) {
        if (auto* item = qobject_cast<MenuItem*>(items[n].data()))
            item->Close();
    }
    // Keeps slot 0, or makes it in an empty list, so that the items appended below get the numbers
    // of their paths: the item for paths[1] lands in items[1].
    items.resize(1);
    for (int n = 1; n <= count; ++n) {
        MenuItem* item = newRecentMenuItem();
        // The caption is the file's name, never the whole path, which its tip shows.
        item->setCaption(FileNames::shown(QFileInfo(paths[n]).fileName()),
                         FileNames::shown(QDir::toNativeSeparators(paths[n])));
        item->setEnabled(true);
        items.append(item);
    }
}

// An automatically enabled item that no window in front and not the
// application answers would do nothing: it stays off.
void disableUnanswered(const MenuItem& menu, const QList<MenuTarget*>& targets)
{
    for (MenuItem* item : menu.childItems()) {
        // A submenu's own item is left as it is; only the items inside it are tested, to whatever
        // depth.
        if (!item->childItems().isEmpty()) {
            disableUnanswered(*item, targets);
            continue;
        }
        // Items without AutoEnable keep the state they were given. This pass only ever turns items
        // off, so one that is already off needs no question.
        if (!item->AutoEnable() || item->isSeparator() || !item->isEnabled())
            continue;
        const bool answered = std::any_of(targets.cbegin(), targets.cend(), [item](MenuTarget* t) {
            return t->HasMenuHandler(item->Name());
        });
        if (!answered)
            item->setEnabled(false);
    }
}

} // namespace

void App::Event_EnableMenuItems()
{
    enable(AppleAbout());
    enable(HelpShowSupportFolder());
    if (MenuItem* manual = HelpInstructions()) {
        // With Option held the manuals open as PDF (when installed).
        const bool pdf = Seams::optionKey();
        // The captions are set each time the menus are enabled, so they follow the Option key both
        // ways.
        manual->setEnabled(true);
        manual->setText(pdf ? QStringLiteral("Quillet Light &Manual (PDF version)...")
                            : QStringLiteral("Quillet Light &Manual..."));
        if (MenuItem* scripting = HelpVEZozideingManual()) {
            scripting->setEnabled(true);
            scripting->setText(pdf ? QStringLiteral("&VEZozideing Manual (PDF version)...")
                                   : QStringLiteral("&VEZozideing Manual..."));
        }
    }
    enable(FileImport());
    enable(ImportFolder());
    enable(ImportFile());
    enable(FileOpenTemplate());
    enable(FileOpen());
    enable(FileNew());
    enable(HelpCheckWebsiteforUpdates());
    enable(HelpEmailBugReport());
    enable(HelpGotoPVNWebsite());
    enable(filePreferences());
    if (MenuItem* palette = WindowShowScriptsPalette()) {
        palette->setEnabled(true);
        palette->setText(GlobalsModule::gScriptPalette ? QStringLiteral("Hide &Script Palette")
                                                       : QStringLiteral("Show &Script Palette"));
    }
    rebuildWindowMenu();
    // The trim comes before the rebuild, so the menu lists only the paths it leaves.
    GlobalsModule::trimRecentFiles();
    rebuildRecentMenu();
    // This pass has to come last: it takes back what was enabled above when no target has a
    // handler for it, and an enable made after it would stand unchecked.
    if (MenuBar* bar = MenuBar::current()) {
        for (MenuItem* menu : bar->menus())
            disableUnanswered(*menu, bar->targets());
    }
}

bool App::_AppleAbout_Action()
{
    class AboutBox* box = AboutBox();
    Seams::runModal(box);
    if (MenuBar::current())
        MenuBar::current()->EnableMenuItems();
    return false;
}

bool App::_FileNew_Action()
{
    // With neither openAsText nor gImportFolder set, newDoc tries the default template first and
    // makes a blank document only when that yields no copy.
    newDoc();
    return false;
}

namespace {

// The program's documents, then what an import reads; a classic document has
// no extension, so it shows under "All files".
QString openFilter()
{
    return FileTypeRegistry::chooserFilter(
        QStringList{QStringLiteral("Quillet Light documents (*.qll)"),
                    QStringLiteral("Quillet 1.5 documents (*.qlx)")} +
        importModule::readableEntries());
}

} // namespace

// Choosers start where the front document is kept.
QString App::frontDocumentFolder()
{
    const docWindow* front = returnFrontDoc();
    return front ? Seams::besideDocument(front->document) : QString();
}

bool App::_FileOpen_Action()
{
    const QString chosen =
        Seams::getOpenFile(nullptr, QStringLiteral("Open"), openFilter(), frontDocumentFolder());
    if (!chosen.isEmpty())
        openFile(chosen);
    return false;
}

bool App::_FileOpenTemplate_Action()
{
    const QString chosen =
        Seams::getOpenFile(nullptr, QStringLiteral("Open as Template"),
                           FileTypeRegistry::filter(FileTypes::qll().Name), frontDocumentFolder());
    if (!chosen.isEmpty())
        openTemplate(chosen);
    return false;
}

bool App::_ImportFolder_Action()
{
    const QString folder =
        Seams::getFolder(nullptr, QStringLiteral("Import Folder"), frontDocumentFolder());
    // newDoc takes no argument and finds the folder here; the import empties it again when it is
    // done. An empty choice is stored as well, so no earlier folder is left for the next new
    // document to import.
    GlobalsModule::gImportFolder = folder;
    if (!folder.isEmpty())
        newDoc();
    return false;
}

bool App::_ImportFile_Action()
{
    const QString chosen = Seams::getOpenFile(nullptr, QStringLiteral("Import File"),
                                              importModule::fileFilter(), frontDocumentFolder());
    if (!chosen.isEmpty())
        openFile(chosen);
    return false;
}

bool App::_FileQuit_Action()
{
    if (workUnderWay()) {
        // Windows refuse to close under that work: the quit would be lost.
        m_pendingQuit->start();
        return false;
    }
    // Stopped before any window is asked, so that after a cancelled quit no pending one remains
    // and later launches are taken again.
    m_pendingQuit->stop();
    // Set before the windows close, because their questions can take a while and takesHandOvers
    // must refuse new files meanwhile.
    GlobalsModule::gQuitting = true;
    QStringList closedDocuments;
    if (!closeEveryWindow(closedDocuments)) {
        // A close the user cancelled keeps the program running as before,
        // and the list of the last quit stands.
        GlobalsModule::gQuitting = false;
        return false;
    }
    // Taken once every question is answered: a document saved on the way
    // out comes back, one given up does not. The front document comes last.
    GlobalsModule::gRememberPath = QStringList{QString()};
    // The windows closed front to back, so the list is walked backwards: A in front of B in front
    // of C is stored as C, B, A, after the empty slot 0.
    for (auto it = closedDocuments.crbegin(); it != closedDocuments.crend(); ++it)
        GlobalsModule::gRememberPath.append(*it);
    // The stored paths are removed before savePrefs writes, so that those of an earlier quit do
    // not linger among the new ones.
    prefsModule::pRemoveAll(QStringLiteral("rememberpath"));
    savePrefs();
    // connectLaterLaunches ties this signal to the closing of the instance channel, so it goes out
    // before the event loop is told to end.
    emit quitAccepted();
    QCoreApplication::exit(0);
    return false;
}

bool App::workUnderWay() const
{
    // Queued hand-overs count as work, so a quit waits until the queue has none left.
    return m_startingUp || fileModule::busy || progressWindowIsOpen() || m_handOvers->hasWork();
}

bool App::takesHandOvers() const
{
    // The comparison is strict: once MaxWaiting requests are waiting, the next is refused.
    return !GlobalsModule::gQuitting && !m_pendingQuit->isActive() &&
           m_handOvers->waiting() < HandOverQueue::MaxWaiting;
}

// Stops at the first window that refuses and returns false. Windows closed before it stay closed,
// and their paths are already in closedDocuments, so the caller must use that list only when the
// result is true.
bool App::closeEveryWindow(QStringList& closedDocuments)
{
    // Front to back, each window asking about its unsaved changes.
    for (QWidget* window : WindowList::instance().windows()) {
        if (qobject_cast<AppWindow*>(window))
            continue;
        // The guarded pointer turns null if closing deletes the window at once; its path is then
        // left out rather than read from freed memory.
        const QPointer<docWindow> document = qobject_cast<docWindow*>(window);
        if (!window->close())
            return false;
        // Read before the deferred delete: the answers may have named it.
        if (document && !document->document.isEmpty())
            closedDocuments << QFileInfo(document->document).absoluteFilePath();
    }
    // A second pass for visible top-level windows that the first did not close, such as any that
    // WindowList does not hold. Hidden ones are not asked.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !qobject_cast<AppWindow*>(window) && !window->close())
            return false;
    }
    return true;
}

bool App::_WindowItem_Action()
{
    Seams::Beep();
    return false;
}

bool App::_windowMenuItem_Action(int index)
{
    const auto& entries = GlobalsModule::gWindowMenuItems;
    // Slot 0, a number past the end, an empty entry or one without a window does nothing.
    if (index >= 1 && index < entries.size() && entries[index] && entries[index]->theWindowRef)
        WindowList::instance().bringToFront(entries[index]->theWindowRef);
    return false;
}

bool App::_RecentMenuItem_Action(int index)
{
    const QStringList& paths = GlobalsModule::gRecentDocs;
    // With three recent files the list has size 4, so 1 to 3 are accepted; any other number, or an
    // empty path, only beeps.
    if (index < 1 || index >= paths.size() || paths[index].isEmpty()) {
        Seams::Beep();
        return false;
    }
    openFile(paths[index]);
    return false;
}

bool App::_helpEmailBugReport_Action()
{
    Seams::openUrl(QUrl(QStringLiteral("mailto:") + supportMail));
    return false;
}

bool App::_helpGotoPVNWebsite_Action()
{
    Seams::openUrl(QUrl(supportPage));
    return false;
}

bool App::_HelpShowSupportFolder_Action()
{
    const QString folder = GlobalsModule::returnSupportFileLocation(QString());
    if (QFileInfo(folder).isDir())
        Seams::openUrl(QUrl::fromLocalFile(folder));
    return false;
}

bool App::statsWindowIsOpen()
{
    for (QWidget* window : WindowList::instance().windows()) {
        if (qobject_cast<StatsDialog*>(window))
            return true;
        fileModule::yield();
    }
    return false;
}

bool App::_filePreferences_Action()
{
    // Saves the settings and resumes every document's timers with them.
    applicationPrefs::ask();
    if (MenuBar::current())
        MenuBar::current()->EnableMenuItems();
    // Nothing here looks at how the dialog ended: the settings are saved and the timers resumed in
    // every case.
    savePrefs();
    suspendDocTimers(false);
    return false;
}

bool App::_HelpInstructions_Action()
{
    const QString pdf =
        GlobalsModule::returnSupportFileLocation(QStringLiteral("Quillet Light Manual.pdf"));
    // Option is read again at the moment of choosing, whatever the caption said. Without the PDF
    // in the support folder the web help opens instead.
    if (Seams::optionKey() && QFileInfo::exists(pdf))
        Seams::openUrl(QUrl::fromLocalFile(pdf));
    else
        showHelp(false);
    return false;
}

bool App::_HelpVEZozideingManual_Action()
{
    const QString pdf =
        GlobalsModule::returnSupportFileLocation(QStringLiteral("Quillet Scripting Manual.pdf"));
    if (Seams::optionKey() && QFileInfo::exists(pdf))
        Seams::openUrl(QUrl::fromLocalFile(pdf));
    else
        showHelp(true);
    return false;
}

void App::showHelp(bool scripting)
{
    // The same flag picks the folder here and the help window below, so the two choices have to
    // stay matched.
    const QString folder = GlobalsModule::returnSupportFileLocation(
        scripting ? QStringLiteral("qlscripting_html") : QStringLiteral("qllightmanual_html"));
    if (!QFileInfo(folder).isDir()) {
        Seams::MsgBox(QStringLiteral("Sorry, I couldn't find the help files."));
        return;
    }
    (scripting ? helpWindowWebScriptHelp() : helpWindowWebQLHelp())->helpShow(folder);
}

bool App::_WindowInfo_Action()
{
    InfoPalette* palette = InfoPalette::instance();
    // This palette's own visibility decides, so no separate flag has to be kept in step with it,
    // unlike the script palette below.
    if (palette->isVisible())
        palette->hide();
    else
        FloatingPalette::present(palette);
    return false;
}

bool App::_HelpCheckWebsiteforUpdates_Action()
{
    updateWindow* check = updateWindow::instance();
    // Set before the window runs, since the shared instance could still carry the value of an
    // earlier check.
    check->automaticCheck = false;
    Seams::runModal(check);
    return false;
}

bool App::_WindowShowScriptsPalette_Action()
{
    if (GlobalsModule::gScriptPalette) {
        // Asked first, so that a palette is not called up through instance() merely to be hidden.
        if (scriptPalette::exists())
            scriptPalette::instance()->hide();
        GlobalsModule::gScriptPalette = false;
    } else {
        // gScriptPalette also decides between Hide and Show in the menu caption, so it must change
        // together with the palette in both branches.
        GlobalsModule::gScriptPalette = true;
        showScriptPalette();
    }
    return false;
}
