/*
 * Keeps the Window menu, the recent documents list and the palettes in step with the open windows.
 * The state is in the GlobalsModule globals, whose lists hold a placeholder at element 0, so loops
 * start at 1 and counts subtract one. hidePalettes records which palettes were on and showPalettes
 * reads that record back, so the two are used as a pair.
 */
#include "app/GlobalsModule.h"

#include "app/App.h"
#include "app/Menu.h"
#include "app/windowItemClass.h"
#include "framework/FileSystem.h"
#include "framework/Seams.h"
#include "scripteditor/scriptPalette.h"
#include "spelling/spellingModule.h"
#include "spelling/spellingWindow.h"
#include "stats/StatsDialog.h"
#include "stats/StatusLine.h"
#include "window/CurrentDocument.h"
#include "window/docWindow.h"

namespace GlobalsModule {

namespace {

void closeItem(MenuItem* item)
{
    // The list holds guarded pointers, so an item that has already been destroyed arrives here as
    // null.
    if (item)
        item->Close();
}

} // namespace

void addWindowMenu(QWidget* window)
{
    if (!window)
        return;
    auto entry = std::make_shared<windowItemClass>();
    gWindowMenuItems.append(entry);
    entry->theWindowMenuItem = newwindowMenuItem();
    // "[*]" is Qt's placeholder for the modified mark in a window title. It is removed from a
    // copy, so the title itself is unchanged.
    entry->theWindowMenuItem->setCaption(window->windowTitle().remove(QStringLiteral("[*]")));
    entry->theWindowRef = window;
}

void removeWindowMenu(QWidget* window)
{
    const int last = int(gWindowMenuItems.size()) - 1;
    for (int i = 1; i <= last; ++i) {
        if (gWindowMenuItems[i]->theWindowRef == window) {
            closeItem(gWindowMenuItems[i]->theWindowMenuItem);
            gWindowMenuItems.removeAt(i);
            break;
        }
        Seams::doEvents();
    }
    // Entries of windows that went without closing through their Close event.
    for (int i = int(gWindowMenuItems.size()) - 1; i >= 1; --i) {
        // Going backwards means that a removal does not shift the entries still to be checked.
        if (!gWindowMenuItems[i]->theWindowRef) {
            closeItem(gWindowMenuItems[i]->theWindowMenuItem);
            gWindowMenuItems.removeAt(i);
        }
    }
}

void updatePalettes(bool activated)
{
    Q_UNUSED(activated)
    // The script palette's buttons depend on whether a document is open.
    if (scriptPalette::exists())
        scriptPalette::instance()->scriptLB_Change();
    if (!StatsDialog::isOpen() || gIsOpening)
        return;
    StatsDialog* stats = StatsDialog::instance();
    if (gCurrentDoc) {
        stats->setWindowTitle(QLatin1Char('"') + gCurrentDoc->windowTitleText() +
                              QStringLiteral("\" Statistics"));
        // The argument is true while gStats holds at least four elements, as it does after
        // start-up, and false once the branch below has cut it to one.
        gCurrentDoc->statusLine().gatherStats(gStats.size() - 1 > 2);
        return;
    }
    stats->setWindowTitle(QStringLiteral("Statistics"));
    gStats.resize(1);
    stats->update();
}

void addRecentFile(const QString& path)
{
    // The new path goes in first and its older copy is then removed. Adding c to a, b, c gives c,
    // a, b, c, and the search from element 2 drops the last one.
    gRecentDocs.insert(1, path);
    for (int i = 2; i < gRecentDocs.size(); ++i) {
        // Paths on this system differ by letter case.
        if (gRecentDocs[i] == path) {
            gRecentDocs.removeAt(i);
            break;
        }
        Seams::doEvents();
    }
    // The limit leaves out the placeholder, so a full list has 11 elements.
    if (gRecentDocs.size() - 1 > mostRecentDocs)
        gRecentDocs.resize(mostRecentDocs + 1);
    if (App())
        App()->savePrefs();
}

// No yield here: menu enabling runs inside key handling (shortcuts, the
// script editor's Undo item after every typed key), and a key taken from the
// event loop there was typed at a stale caret.
void trimRecentFiles()
{
    // The index moves on only past a file that exists, because a removal brings the next entry to
    // the same index.
    int i = 1;
    while (i < gRecentDocs.size()) {
        if (FileSystem::exists(gRecentDocs[i]))
            ++i;
        else
            gRecentDocs.removeAt(i);
    }
}

void hidePalettes()
{
    if (!gOpenPaletteList)
        gOpenPaletteList = std::make_shared<CIDictionary<bool>>();
    // What is recorded is the setting, whether or not the window exists at the moment; the same
    // goes for the two palettes below.
    gOpenPaletteList->setValue(QStringLiteral("stats"), gStatsWindowOpen);
    if (gStatsWindowOpen && StatsDialog::isOpen())
        StatsDialog::instance()->hide();
    gOpenPaletteList->setValue(QStringLiteral("scripts"), gScriptPalette);
    if (gScriptPalette && scriptPalette::exists())
        scriptPalette::instance()->hide();
    gOpenPaletteList->setValue(QStringLiteral("spelling"), gSpellingPaletteOpen);
    if (gSpellingPaletteOpen && spellingWindow::exists())
        spellingWindow::instance()->hide();
}

void showPalettes()
{
    // Without an earlier hidePalettes there is no record and nothing is shown. The conditions
    // differ: the statistics need only their recorded flag, the script palette must also exist,
    // and the spelling window needs its module initialized.
    if (!gOpenPaletteList)
        return;
    if (gOpenPaletteList->Lookup(QStringLiteral("stats"), false))
        StatsDialog::instance()->show();
    if (gOpenPaletteList->Lookup(QStringLiteral("scripts"), false) && scriptPalette::exists())
        scriptPalette::instance()->show();
    if (gOpenPaletteList->Lookup(QStringLiteral("spelling"), false) && spellingModule::initialized)
        spellingWindow::instance()->show();
}

void initSpelling()
{
    spellingModule::startReadingSupportFolder();
}

} // namespace GlobalsModule
