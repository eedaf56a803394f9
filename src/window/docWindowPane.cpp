// The editing pane's events: its opening, clicks, the mouse entering, the
// selection and text changes, dropped files and its contextual menu.
#include "window/docWindow.h"

#include "editing/Links.h"
#include "editing/PaneContextMenu.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "import/importModule.h"
#include "settings/GlobalsModuleSettings.h"
#include "spelling/EFSpellingClass.h"
#include "stats/StatusLine.h"
#include "window/PaneText.h"
#include "window/PaneUndo.h"
#include "window/SectionListBox.h"
#include "window/SectionListDrag.h"
#include "window/docWinModule.h"
#include "window/dragClass.h"

#include <QMimeData>
#include <QTextDocument>
#include <QUrl>

void docWindow::wpText_Open()
{
    if (wpText->findChild<EFSpellingClass*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    typingTime = static_cast<int>(Seams::ticks());
    // The pane's change events come here from now on.
    disconnect(wpText, &EditField::TextChange, this, nullptr);
    connect(wpText, &EditField::TextChange, this, [this] { wpText_TextChange(); });
    connect(wpText, &EditField::SelChange, this, [this] { wpText_SelChange(); });
    new EFSpellingClass(wpText, *this);
    wpText->setAcceptDrops(true);
}

bool docWindow::wpText_MouseDown(int x, int y)
{
    statusLine().OkayToDrawInfo = true;
    if (!EFSpellingClass::commandKey())
        return false;
    wpText->setSelStart(wpText->cursorForPosition(QPoint(x, y)).position());
    // Followed once, below: not also by the selection change that selecting
    // the word raises, after which the word would be gone from the pane.
    m_selectingClickedWord = true;
    const bool selected = docWinModule::selectCurrentWord(wpText);
    m_selectingClickedWord = false;
    if (!selected)
        return false;
    Links::followWord(sectionPane(), wpText->SelText());
    return true;
}

void docWindow::wpText_MouseEnter()
{
    if (wpText->isEnabled()) {
        statusLine().OkayToDrawInfo = true;
        statusLine().updateStats();
    } else {
        statusLine().drawInfo(QStringLiteral("Click on a Section name to edit its text."));
    }
}

void docWindow::wpText_SelChange()
{
    if (wpText->SelLength() != oldSelSize)
        wpText->document()->setModified(true);
    statusLine().updateDisplay();
    if (wpText->SelLength() > 0) {
        if (!m_paneUndo->doingUndo)
            typingTime = static_cast<int>(Seams::ticks());
        // The pane's text read last is taken when it still holds, so that a
        // whole long section selected is not read out of the pane again.
        if (EFSpellingClass::commandKey() && !m_selectingClickedWord)
            Links::isHotLink(sectionPane(),
                             m_paneText->kept()
                                 ? m_paneText->text().mid(wpText->SelStart(), wpText->SelLength())
                                 : wpText->SelText());
        if (!GlobalsModule::gDragClassItem)
            GlobalsModule::gDragClassItem = std::make_shared<dragClass>();
        GlobalsModule::gDragClassItem->theDoc = this;
        GlobalsModule::gDragClassItem->theItem = selectedRow() + 1;
    }
    oldSelSize = wpText->SelLength();
}

void docWindow::wpText_TextChange()
{
    m_paneText->forget(); // a change the revision may not show
    wpText->document()->setModified(true);
    // Loading a section into the pane changes no part of the document.
    if (!m_swapping)
        textHasChanged(true);
    if (Seams::ticks() - typingTime > 60 && !m_paneUndo->doingUndo)
        saveUndo();
    statusLine().updateDisplay();
    listDrag->paneTextChanged();
}

void docWindow::wpText_DropObject(const QMimeData* data)
{
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        // Only plain text goes into the pane: a picture or program is refused.
        const std::optional<QString> text = importModule::readPlainTextFile(url.toLocalFile());
        if (!text) {
            Seams::Beep();
            continue;
        }
        if (text->isEmpty())
            continue;
        wpText->setSelLength(0);
        wpText->setSelText(*text);
    }
}

void docWindow::wpText_ConstructContextualMenu(QMenu* menu)
{
    PaneContextMenu::construct(sectionPane(), menu);
}

bool docWindow::wpText_ContextualMenuAction(const QString& caption)
{
    PaneContextMenu::action(sectionPane(), caption);
    return false;
}
