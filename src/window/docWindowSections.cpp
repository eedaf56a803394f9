// The section swap of the document window.
#include "window/docWindow.h"

#include "document/TextClass.h"
#include "framework/EditField.h"
#include "settings/GlobalsModuleSettings.h"
#include "stats/StatusLine.h"
#include "window/PaneDocumentCache.h"
#include "window/PaneSwap.h"
#include "window/PaneUndo.h"
#include "window/SectionButtons.h"
#include "window/SectionListBox.h"

#include <QApplication>
#include <QTextDocument>

namespace {

// The busy cursor for the length of a swap.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

void docWindow::topicsList_Change()
{
    if (m_swapping)
        return;
    m_swapping = true;
    if (!GlobalsModule::gDefaultFont.isEmpty())
        wpText->setTextFont(GlobalsModule::gDefaultFont);
    if (GlobalsModule::gDefaultSize > 0)
        wpText->setTextSize(GlobalsModule::gDefaultSize);
    BusyCursor busy;
    sectionButtons->updateSectionIcons(false);
    const int r = topicsList->ListIndex();
    if (r == -1) {
        if (oldCategory != 0)
            m_paneSwap->storePane(oldCategory);
        wpText->setEnabled(false);
        wpText->setDocument(m_blankDocument);
        wpText->setText(QString());
        wpText->setSelStart(0);
        wpText->setScrollPosition(0);
        oldCategory = 0;
    } else {
        // The section left is the one Escape goes back to, also when the one
        // shown now is the one Escape would have gone to; a section deleted
        // since is none to go back to.
        const std::shared_ptr<TextClass> shown = sectionAtRow(r);
        if (rowOfSection(lastSection) != -1 && lastSection.lock() != shown)
            previousSection = lastSection;
        else if (rowOfSection(previousSection) == -1)
            previousSection = shown;
        wpText->setEnabled(true);
        const int n = r + 1;
        // Exact comparison: an edit of letter case alone must be stored too.
        if (oldCategory == n && (m_paneDocuments->unchanged(theText[n], wpText->document()) ||
                                 theText[n]->text == wpText->Text())) {
            lastSection = shown;
            statusLine().showSectionCounts();
            m_swapping = false;
            return;
        }
        bool& doingUndo = m_paneUndo->doingUndo;
        const bool undoWas = doingUndo;
        doingUndo = true;
        if (oldCategory != 0)
            m_paneSwap->storePane(oldCategory);
        m_paneSwap->loadPane(n);
        oldCategory = n;
        // Walking the list by its keys leaves the keyboard there.
        if (!topicsList->choosingByKey())
            wpText->setFocus();
        doingUndo = false;
        saveUndo();
        doingUndo = undoWas;
    }
    lastSection = sectionAtRow(topicsList->ListIndex());
    statusLine().showSectionCounts();
    m_swapping = false;
}
