#include "window/WindowSectionPane.h"

#include "framework/EditField.h"
#include "sections/SectionCommands.h"
#include "stats/StatusLine.h"
#include "window/CurrentDocument.h"
#include "window/PaneDocumentCache.h"
#include "window/UndoSpan.h"
#include "window/docWindow.h"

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

int WindowSectionPane::shownSection() const
{
    return m_window.selectedRow() + 1;
}

void WindowSectionPane::showSection(int n)
{
    m_window.selectRow(n - 1);
}

void WindowSectionPane::storePane()
{
    m_window.storeThePane();
}

QString WindowSectionPane::paneText()
{
    return m_window.paneText();
}

void WindowSectionPane::selectInPane(int start, int length, bool scroll)
{
    m_window.selectInPane(start, length, scroll);
}

void WindowSectionPane::saveUndo()
{
    m_window.saveUndo();
}

bool WindowSectionPane::undoHeld() const
{
    return m_window.doingUndo;
}

void WindowSectionPane::holdUndo(bool hold)
{
    m_window.doingUndo = hold;
}

void WindowSectionPane::markChanged()
{
    m_window.textHasChanged(true);
}

void WindowSectionPane::showInfo(const QString& text)
{
    m_window.statusLine().drawInfo(text);
}

void WindowSectionPane::addShownSection(const QString& name, const QString& text)
{
    m_window.addDroppedSection(name, text);
}

QString WindowSectionPane::freeSectionName(const QString& wanted) const
{
    return SectionCommands::returnValidName(m_window.doc(), wanted);
}

void WindowSectionPane::makeCurrent()
{
    GlobalsModule::gCurrentDoc = &m_window;
}

void WindowSectionPane::storeForChange()
{
    m_window.storePane(m_window.selectedRow() + 1);
}

void WindowSectionPane::releaseStoredText()
{
    m_window.undoText.clear();
    m_window.m_undoSpan->follow(m_window.wpText->document(), m_window.undoText);
    m_window.m_paneText.clear();
    m_window.m_paneTextDocument = nullptr;
    const int n = m_window.oldCategory;
    if (n >= 1 && n <= m_window.ubound())
        m_window.m_paneDocuments->forget(m_window.theText[n]);
}

void WindowSectionPane::keepPaneDocument()
{
    const int n = m_window.oldCategory;
    if (n >= 1 && n <= m_window.ubound())
        m_window.m_paneDocuments->remember(m_window.theText[n], m_window.wpText->document());
}

void WindowSectionPane::reloadPane()
{
    const QString snapshot = m_window.undoText;
    const int snapshotStart = m_window.undoSelStart;
    const int snapshotLength = m_window.undoSelLength;
    m_window.reloadRow(m_window.selectedRow());
    if (m_window.doingUndo) {
        m_window.undoText = snapshot;
        m_window.undoSelStart = snapshotStart;
        m_window.undoSelLength = snapshotLength;
    }
}
