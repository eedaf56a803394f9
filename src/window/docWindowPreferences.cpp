// The document window's preference commands and Copy Sections.
#include "window/docWindow.h"

#include "appvalues/AppServices.h"
#include "document/MarginClass.h"
#include "document/TextClass.h"
#include "document/docPrintingClass.h"
#include "export/SectionText.h"
#include "framework/EditField.h"
#include "framework/MenuBar.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "framework/WindowList.h"
#include "prefs/applicationPrefs.h"
#include "prefs/documentPrefs.h"
#include "printing/PrintGlobals.h"
#include "settings/GlobalsModuleSettings.h"
#include "stats/StatsDialog.h"
#include "stats/StatsGathering.h"
#include "stats/StatusLine.h"
#include "window/SectionListBox.h"
#include "window/SectionQuestions.h"

#include <QTimer>

namespace {

void reenableMenus()
{
    // current() may give null when no menu bar exists; the menus are then left as they are.
    if (MenuBar* bar = MenuBar::current())
        bar->EnableMenuItems();
}

// After either preference window saved: the preferences file, the timers and
// the clock and counts follow the new values.
void applySavedSettings(docWindow& window)
{
    if (AppServices* app = AppServices::current())
        app->savePrefs();
    // Both timers start again from now at the new period: a setting of 5 minutes gives 5 * 60000 =
    // 300000 ms, and 0 stops the timer.
    window.resetAutobackTimer();
    window.resetSaveTimer();
    window.statusLine().drawClocks();
    window.statusLine().updateDisplay();
}

} // namespace

bool docWindow::_filePreferences_Action()
{
    // Read before the dialog opens, since the dialog changes the global itself; the comparison
    // afterwards tells whether the statistics have to be worked out again.
    const int wordsPerPage = GlobalsModule::gWordsPerPage;
    if (applicationPrefs::ask()) {
        textHasChanged(true);
        if (GlobalsModule::gWordsPerPage != wordsPerPage) {
            StatsGathering::loadInfo(theText);
            if (AppServices* app = AppServices::current(); app && app->statsWindowIsOpen()) {
                // Four entries in gStats give 4 - 1 = 3 and pass true; three give 2 and pass
                // false. The statistics window is updated after the gathering, so that it shows
                // the new figures.
                statusLine().gatherStats(GlobalsModule::gStats.size() - 1 >= 3);
                StatsDialog::instance()->update();
            }
        }
        if (GlobalsModule::gInfoDisplay) {
            statsTimer->setSingleShot(false);
            statsTimer->start();
        } else {
            statsTimer->stop();
        }
        // The list settings are global, so each document window in the list takes them, not just
        // this one. The cast gives null for other kinds of window, which are skipped.
        for (QWidget* window : WindowList::instance().windows()) {
            auto* doc = qobject_cast<docWindow*>(window);
            if (!doc)
                continue;
            doc->topicsList->setGridLines(GlobalsModule::gDisplayLines);
            doc->topicsList->setListFont(GlobalsModule::gSectionListFont,
                                         GlobalsModule::gSectionListFontSize);
            doc->topicsList->update();
        }
        applySavedSettings(*this);
    }
    // Reached after a cancelled dialog too, as nothing above returns early.
    reenableMenus();
    return true;
}

bool docWindow::_fileDocumentPreferences_Action()
{
    // The reference below needs an object to point to. Without one, the margins start at 72
    // points, one inch, on each side, as they do for saves and loads.
    if (!GlobalsModule::gPrintMargins)
        GlobalsModule::gPrintMargins = std::make_shared<MarginClass>(MarginClass{72, 72, 72, 72});
    MarginClass& margins = *GlobalsModule::gPrintMargins;
    // A document whose file has no print settings starts from the application's.
    if (docPrint) {
        // The dialog is handed only the background colour; the print values travel through the
        // globals. They are filled from the document here and copied back once the dialog is
        // accepted.
        margins.left = docPrint->leftMargin;
        margins.right = docPrint->rightMargin;
        margins.top = docPrint->topMargin;
        margins.bottom = docPrint->bottomMargin;
        GlobalsModule::gAutoReduce = docPrint->autoResize;
        PrintGlobals::gTheLeading = docPrint->lineSpacing;
        GlobalsModule::gNewPageForSection = docPrint->sectionsNewPage;
    }
    if (const std::optional<QColor> background = documentPrefs::ask(wpText->BackColor())) {
        wpText->setTextFont(GlobalsModule::gDefaultFont);
        wpText->setTextSize(GlobalsModule::gDefaultSize);
        wpText->setBackColor(*background);
        wpText->update();
        // Created only after the dialog is accepted, so a cancel leaves the document without print
        // settings of its own. Header and footer use are set here because the copying below leaves
        // them out.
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
        m_doc->settingsWereChanged();
        applySavedSettings(*this);
    }
    reenableMenus();
    return true;
}

bool docWindow::_EditCopySections_Action()
{
    // Selecting the current row again stores the edits still in the pane, so the copy holds the
    // latest text. A row of -1 means no selection.
    if (selectedRow() >= 0)
        selectRow(selectedRow());
    // A cancelled dialog gives no value, which becomes an empty range and a count of 0: nothing is
    // copied and no message appears.
    const QString range = SectionQuestions::loadSelectionRange(doc()).value_or(QString());
    const int count = range.isEmpty() ? 0 : CountFields(range, QStringLiteral("\t"));
    bool copied = false;
    {
        // The inner block ends the busy cursor before the message box waits for the user.
        Seams::WatchCursor busy;
        if (count > 0) {
            // The copied text is kept as well as put on the clipboard. The style of an earlier
            // copy is dropped, since it would not belong to this text.
            GlobalsModule::gLastCopyText = SectionText::copyText(doc(), range);
            EditField::copyText(GlobalsModule::gLastCopyText);
            GlobalsModule::gLastCopyStyle.reset();
            copied = true;
        }
    }
    if (copied)
        Seams::MsgBox(QString::number(count) + QStringLiteral(" Sections placed on clipboard."),
                      this);
    return false;
}
