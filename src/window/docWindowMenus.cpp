// The document window's menu handler table: its own commands and enabling,
// and the features' commands, each set made for the window's pane and added
// by its feature.
#include "window/docWindow.h"

#include "appvalues/AppServices.h"
#include "conversions/ConversionMenu.h"
#include "dialogs/ConfirmDialog.h"
#include "dialogs/FontSizeDialog.h"
#include "dialogs/HTMLExportWindow.h"
#include "dialogs/InsertLinkDialog.h"
#include "dialogs/NameBookmarkDialog.h"
#include "dialogs/editGlossaryWindow.h"
#include "editing/EditingMenu.h"
#include "export/ExportMenu.h"
#include "find/FindCommands.h"
#include "framework/MenuBar.h"
#include "framework/MenuItem.h"
#include "framework/Seams.h"
#include "glossary/GlossaryMenu.h"
#include "import/DocumentImport.h"
#include "prefs/PreferenceCommands.h"
#include "printing/PrintMenu.h"
#include "sections/SectionMenuCommands.h"
#include "settings/GlobalsModuleSettings.h"
#include "spelling/SpellingCommands.h"
#include "stats/StatusLine.h"
#include "window/EditWindow.h"
#include "window/PaneUndo.h"
#include "window/SectionListBox.h"
#include "window/SectionListDrag.h"
#include "window/WindowFileCommands.h"
#include "window/WindowLayout.h"
#include "window/WindowSaveTarget.h"
#include "window/WindowSectionQuestions.h"
#include "window/docWindows.h"
#include "window/dragClass.h"

#include <QTimer>

// Registers the window's own commands first, then builds the command objects the features need.
// The order of the building matters: each object is handed references to ones made before it. The
// handlers capture this window, so they must not be called after it is gone.
void docWindow::AddMenuHandlers()
{
    // The snapshot may be of a section that is gone, and a blank pane keeps nothing.
    AddMenuAction(QStringLiteral("EditUndo"), [this] {
        if (oldCategory != 0)
            doUndo();
    });
    AddMenuAction(QStringLiteral("UtilitiesOpenViewWindow"), [this] {
        // The row is read before selectRow runs and is used for both steps; with no selection it
        // is -1 and no view window opens.
        const int row = topicsList->ListIndex();
        selectRow(row); // stores the pane, so the view shows the latest edits
        if (row >= 0)
            EditWindow::openOrTell(sectionPane(), *topicsList, row + 1);
    });
    AddMenuAction(QStringLiteral("EditShowButtonbar"), [this] {
        gToolbar = !gToolbar;
        m_layout->updateToolbar();
    });
    for (const char* name : {"ColorItem", "ToolbarIconText", "ToolbarIconOnly", "ToolbarTextOnly",
                             "WindowStylesheet", "stylesheetItem"})
        AddMenuAction(QString::fromLatin1(name), [] {});
    // The enabler looks at the list and the undo state afresh each time it runs, so nothing has to
    // update these items when the selection changes.
    AddMenuEnabler([this] {
        const int row = topicsList->ListIndex();
        EnableIfHandled(QStringLiteral("UtilitiesOpenViewWindow"),
                        row != -1 && !topicsList->CellItalic(row));
        // Uses the same oldCategory test as the handler and also asks whether there is a step to
        // undo. The handler still tests for itself, so it does not rely on the item having been
        // disabled.
        EnableIfHandled(QStringLiteral("EditUndo"), oldCategory != 0 && m_paneUndo->canUndo());
        // There may be no current menu bar, or one without this item.
        if (MenuBar* bar = MenuBar::current())
            if (MenuItem* about = bar->Lookup(QStringLiteral("AppleAbout")))
                about->setEnabled(true);
    });

    SectionPane& pane = sectionPane();
    // Must exist before the file commands, which are given a reference to it.
    m_saveTarget = std::make_unique<WindowSaveTarget>(*this);
    // The timers, dontSave, saveString and typingTime stay members of the window and are passed in
    // for the file commands to work with.
    m_fileCommands = std::make_unique<WindowFileCommands>(
        *this, *m_saveTarget, *autosaveTimer, *AutoBackTimer, dontSave, saveString, typingTime);
    m_fileCommands->addMenuHandlers(*this);
    m_sectionQuestions =
        std::make_unique<WindowSectionQuestions>(*m_doc, *this, *topicsList, [this] {
            // The drag item is made when text is first selected in a pane, so it can still be
            // null, and theDoc names the window the text comes from. False reports that there was
            // no dragged text to add.
            if (!GlobalsModule::gDragClassItem || !GlobalsModule::gDragClassItem->theDoc)
                return false;
            listDrag->addDroppedText();
            return true;
        });
    // Takes the questions object by reference, so that one has to be built first.
    m_sectionCommands = std::make_unique<SectionMenuCommands>(pane, *m_sectionQuestions);
    m_sectionCommands->addMenuHandlers(*this);
    m_preferenceCommands = std::make_unique<PreferenceCommands>(pane, statusLine());
    // Called when preferences change: the statistics timer touched is this window's own, while the
    // list settings are applied to every document window.
    m_preferenceCommands->applyToWindows = [this] {
        if (GlobalsModule::gInfoDisplay) {
            // The timer has to repeat for the information to stay current, so single shot is
            // switched off before it starts.
            statsTimer->setSingleShot(false);
            statsTimer->start();
        } else {
            statsTimer->stop();
        }
        for (docWindow* window : documentWindowsFrontToBack()) {
            window->topicsList->setGridLines(GlobalsModule::gDisplayLines);
            window->topicsList->setListFont(GlobalsModule::gSectionListFont,
                                            GlobalsModule::gSectionListFontSize);
            // Asks for a repaint so the new lines and font show at once.
            window->topicsList->update();
        }
    };
    // Goes through m_fileCommands when called, not when set, so it uses whatever object the window
    // holds at that time.
    m_preferenceCommands->restartTimers = [this] {
        m_fileCommands->resetAutobackTimer();
        m_fileCommands->resetSaveTimer();
    };
    m_preferenceCommands->addMenuHandlers(*this);
    PrintMenu::addMenuHandlers(*this, pane);
    // The dialog is passed as a function, so the export feature can ask for settings through it.
    ExportMenu::addMenuHandlers(*this, pane, HTMLExportWindow::ask);
    DocumentImport::addMenuHandlers(*this, pane);
    statusLine().addMenuHandlers(*this);
    // The three dialogs need nothing from the window and go in as plain functions; the
    // confirmation needs a parent window and is therefore a lambda holding this.
    EditingMenu::addMenuHandlers(*this, pane,
                                 {NameBookmarkDialog::ask, InsertLinkDialog::ask,
                                  FontSizeDialog::ask, [this](const QString& question) {
                                      // Lives until the lambda returns, which is after the user
                                      // has answered.
                                      const PalettesAside aside;
                                      return ConfirmDialog::ask(this, question);
                                  }});
    FindCommands::addMenuHandlers(*this, pane);
    // instance() is called when the command runs, so registering the handlers does not create the
    // glossary window.
    GlossaryMenu::addMenuHandlers(*this, pane,
                                  [] { Seams::runModal(editGlossaryWindow::instance()); });
    ConversionMenu::addMenuHandlers(*this, pane);
    SpellingCommands::addMenuHandlers(*this, pane);
}
