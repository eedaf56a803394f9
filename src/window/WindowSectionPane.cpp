/*
 * Gives the section features their view of a document window, turning section numbers that count
 * from 1 into list rows that count from 0. Most calls are passed straight on to the window or its
 * helpers. The ones that store or reload the pane instead depend on the section swap that
 * selectRow() runs, and on oldCategory, the number of the section the pane holds, with 0 for none.
 */
#include "window/WindowSectionPane.h"

#include "document/TextClass.h"
#include "framework/EditField.h"
#include "sections/SectionCommands.h"
#include "stats/StatusLine.h"
#include "window/CurrentDocument.h"
#include "window/PaneDocumentCache.h"
#include "window/PaneSwap.h"
#include "window/PaneText.h"
#include "window/PaneUndo.h"
#include "window/SectionListDrag.h"
#include "window/WindowSectionQuestions.h"
#include "window/docWindow.h"
#include "window/docWindows.h"

Document& WindowSectionPane::document()
{
    return m_window.doc();
}

EditField& WindowSectionPane::pane()
{
    return *m_window.wpText;
}

QWidget* WindowSectionPane::window()
{
    return &m_window;
}

QString WindowSectionPane::title() const
{
    return m_window.windowTitleText();
}

bool WindowSectionPane::isOpenDocument(const QString& file) const
{
    return showsDocument(file);
}

int WindowSectionPane::shownSection() const
{
    // With no row selected the row is -1, so the answer is 0, which is no section.
    return m_window.selectedRow() + 1;
}

void WindowSectionPane::showSection(int n)
{
    m_window.selectRow(n - 1);
}

void WindowSectionPane::swapAgain(docWindow& window)
{
    PaneUndo& undo = window.paneUndo();
    // Both the snapshot and the flag are read before the swap, which may replace the undo state.
    // The snapshot is put back only when a command was holding it; otherwise the swap's own undo
    // state stands.
    const PaneUndo::Kept snapshot = undo.keep();
    const bool holding = undo.doingUndo;
    window.selectRow(window.selectedRow());
    if (holding)
        undo.restore(snapshot);
}

void WindowSectionPane::storePane()
{
    // With no row selected there is no section to store the pane into.
    if (m_window.selectedRow() != -1)
        swapAgain(m_window);
}

QString WindowSectionPane::paneText()
{
    return m_window.m_paneText->text();
}

int WindowSectionPane::paneCharacters()
{
    return m_window.m_paneText->characters();
}

bool WindowSectionPane::paneHasLineFeed()
{
    return m_window.m_paneText->hasLineFeed();
}

int WindowSectionPane::paneLength()
{
    return m_window.m_paneText->length();
}

void WindowSectionPane::selectInPane(int start, int length, bool scroll)
{
    EditField& field = *m_window.wpText;
    // The start is set before the length, which extends the selection from it.
    field.setSelStart(start);
    field.setSelLength(length);
    if (scroll)
        field.scrollToLineOf(start);
}

void WindowSectionPane::saveUndo()
{
    m_window.saveUndo();
}

bool WindowSectionPane::undoHeld() const
{
    return m_window.m_paneUndo->doingUndo;
}

void WindowSectionPane::holdUndo(bool hold)
{
    m_window.m_paneUndo->doingUndo = hold;
}

void WindowSectionPane::markChanged()
{
    m_window.textHasChanged(true);
}

void WindowSectionPane::showInfo(const QString& text)
{
    m_window.statusLine().drawInfo(text);
}

void WindowSectionPane::updateStatus()
{
    m_window.statusLine().updateDisplay();
}

void WindowSectionPane::addShownSection(const QString& name, const QString& text)
{
    m_window.listDrag->addDroppedSection(name, text);
}

QString WindowSectionPane::freeSectionName(const QString& wanted) const
{
    return SectionCommands::returnValidName(m_window.doc(), wanted);
}

std::optional<QString> WindowSectionPane::askSectionRange()
{
    return WindowSectionQuestions::loadSelectionRange(m_window.doc());
}

void WindowSectionPane::makeCurrent()
{
    GlobalsModule::gCurrentDoc = &m_window;
}

void WindowSectionPane::storeForChange()
{
    // Stores directly through the swap, without selecting the row again as storePane() does, so
    // the list's change handler does not run.
    m_window.paneSwap().storePane(m_window.selectedRow() + 1);
}

void WindowSectionPane::releaseStoredText()
{
    m_window.m_paneUndo->release();
    // theText is used from index 1, so the check lets through only real sections: with three of
    // them, 0 and 4 are both skipped. The cached document is forgotten under the section object,
    // not under its number.
    const int n = m_window.oldCategory;
    if (n >= 1 && n <= m_window.ubound())
        m_window.m_paneDocuments->forget(m_window.theText[n]);
}

void WindowSectionPane::saveReplacedUndo(const ReplacedMatches& taken)
{
    m_window.m_paneUndo->saveReplaced(taken);
}

void WindowSectionPane::keepPaneDocument()
{
    // The counterpart of releaseStoredText(): it ties the document now in the pane to the section
    // the pane holds, and does nothing when oldCategory names no section.
    const int n = m_window.oldCategory;
    if (n >= 1 && n <= m_window.ubound())
        m_window.m_paneDocuments->remember(m_window.theText[n], m_window.wpText->document());
}

void WindowSectionPane::reloadPane()
{
    // The swap loads the stored text only when the pane shows no section.
    m_window.oldCategory = 0;
    swapAgain(m_window);
}
