/*
 * Runs the two preference windows from the menu and carries accepted changes to what depends on
 * them. The document's print settings travel through shared globals, filled from the document
 * before its window opens and copied back once it is accepted. Both commands end an accepted
 * change in applySavedSettings, and enable the menus again either way. applyToWindows and
 * restartTimers must be set before a command runs, since calling an empty std::function throws.
 */
#include "prefs/PreferenceCommands.h"

#include "appvalues/AppServices.h"
#include "document/Document.h"
#include "document/MarginClass.h"
#include "document/SectionPane.h"
#include "document/docPrintingClass.h"
#include "framework/EditField.h"
#include "framework/MenuBar.h"
#include "framework/MenuTarget.h"
#include "prefs/applicationPrefs.h"
#include "prefs/documentPrefs.h"
#include "printing/PrintGlobals.h"
#include "settings/GlobalsModuleSettings.h"
#include "stats/StatsDialog.h"
#include "stats/StatsGathering.h"
#include "stats/StatusLine.h"

namespace {

void reenableMenus()
{
    if (MenuBar* bar = MenuBar::current())
        bar->EnableMenuItems();
}

} // namespace

void PreferenceCommands::addMenuHandlers(MenuTarget& target)
{
    // The handlers hold this object and the enabler holds the target by reference, so both must
    // still exist whenever the menu calls them.
    target.AddMenuHandler(QStringLiteral("filePreferences"), [this] { return filePreferences(); });
    target.AddMenuHandler(QStringLiteral("FileDocumentPreferences"),
                          [this] { return fileDocumentPreferences(); });
    target.AddMenuEnabler([&target] {
        target.EnableIfHandled(QStringLiteral("filePreferences"));
        target.EnableIfHandled(QStringLiteral("FileDocumentPreferences"));
    });
}

void PreferenceCommands::applySavedSettings()
{
    // Without an AppServices nothing is written, but the timers and the status line are still
    // brought up to date.
    if (AppServices* app = AppServices::current())
        app->savePrefs();
    restartTimers();
    m_status.drawClocks();
    m_status.updateDisplay();
}

bool PreferenceCommands::filePreferences()
{
    // Taken before the window opens, since ask() may change the global: going from 250 to 300
    // brings a recount, leaving it at 250 does not.
    const int wordsPerPage = GlobalsModule::gWordsPerPage;
    if (applicationPrefs::ask()) {
        m_pane.markChanged();
        if (GlobalsModule::gWordsPerPage != wordsPerPage) {
            StatsGathering::loadInfo(m_pane.document().theText);
            if (AppServices* app = AppServices::current(); app && app->statsWindowIsOpen()) {
                // True from four entries up: 4 - 1 reaches 3, while 3 - 1 does not.
                m_status.gatherStats(GlobalsModule::gStats.size() - 1 >= 3);
                StatsDialog::instance()->update();
            }
        }
        applyToWindows();
        applySavedSettings();
    }
    reenableMenus();
    return true;
}

bool PreferenceCommands::fileDocumentPreferences()
{
    // The reference taken next needs an object to point at. It is read again after the window
    // closes, so the window must change this object and not put another in its place.
    if (!GlobalsModule::gPrintMargins)
        GlobalsModule::gPrintMargins = std::make_shared<MarginClass>(MarginClass{72, 72, 72, 72});
    MarginClass& margins = *GlobalsModule::gPrintMargins;
    Document& doc = m_pane.document();
    std::shared_ptr<docPrintingClass>& docPrint = doc.docPrint;
    // A document whose file has no print settings starts from the application's.
    if (docPrint) {
        margins.left = docPrint->leftMargin;
        margins.right = docPrint->rightMargin;
        margins.top = docPrint->topMargin;
        margins.bottom = docPrint->bottomMargin;
        GlobalsModule::gAutoReduce = docPrint->autoResize;
        PrintGlobals::gTheLeading = docPrint->lineSpacing;
        GlobalsModule::gNewPageForSection = docPrint->sectionsNewPage;
    }
    EditField& pane = m_pane.pane();
    // Without a colour in the answer, neither the pane nor the document is touched.
    if (const std::optional<QColor> background = documentPrefs::ask(pane.BackColor())) {
        pane.setTextFont(GlobalsModule::gDefaultFont);
        pane.setTextSize(GlobalsModule::gDefaultSize);
        pane.setBackColor(*background);
        pane.update();
        // Only a new record takes header and footer from the globals; an existing one keeps its
        // own, as they were not loaded into the globals above.
        if (!docPrint) {
            docPrint = std::make_shared<docPrintingClass>();
            docPrint->useHeader = GlobalsModule::gUseHeader;
            docPrint->useFooter = GlobalsModule::gUseFooter;
        }
        // Whole points: the fraction is dropped.
        docPrint->leftMargin = static_cast<int>(margins.left);
        docPrint->rightMargin = static_cast<int>(margins.right);
        docPrint->topMargin = static_cast<int>(margins.top);
        docPrint->bottomMargin = static_cast<int>(margins.bottom);
        docPrint->autoResize = GlobalsModule::gAutoReduce;
        docPrint->lineSpacing = PrintGlobals::gTheLeading;
        docPrint->sectionsNewPage = GlobalsModule::gNewPageForSection;
        doc.settingsWereChanged();
        applySavedSettings();
    }
    reenableMenus();
    return true;
}
