// The one-level undo snapshot and the dirty flag, which every operation that
// changes the pane or the sections relies on.
#include "window/docWindow.h"

#include "document/TextClass.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "stats/TextCounter.h"
#include "window/PaneDocumentCache.h"
#include "window/UndoSpan.h"

#include <QTextDocument>

void docWindow::saveUndo()
{
    if (doingUndo)
        return;
    undoSelStart = wpText->SelStart();
    undoSelLength = wpText->SelLength();
    undoText = paneText();
    m_undoReplaced.reset();
    m_undoSpan->follow(wpText->document(), undoText);
    typingTime = static_cast<int>(Seams::ticks());
}

bool docWindow::paneTextKept() const
{
    const QTextDocument* shown = wpText->document();
    return m_paneTextDocument == shown && m_paneTextRevision == shown->revision();
}

QString docWindow::paneText()
{
    QTextDocument* shown = wpText->document();
    if (!paneTextKept()) {
        const std::optional<QString> stored = shownSectionText();
        m_paneText = stored ? *stored : wpText->Text();
        m_paneTextDocument = shown;
        m_paneTextRevision = shown->revision();
        forgetPaneTextCounts();
    }
    return m_paneText;
}

void docWindow::forgetPaneTextCounts()
{
    m_paneCharacters = -1;
    m_paneLineFeeds = -1;
}

bool docWindow::paneHasLineFeed()
{
    const QString text = paneText();
    if (m_paneLineFeeds < 0)
        m_paneLineFeeds = text.contains(QLatin1Char('\n')) ? 1 : 0;
    return m_paneLineFeeds == 1;
}

int docWindow::paneCharacters()
{
    const QString text = paneText();
    if (m_paneCharacters < 0)
        m_paneCharacters = TextCounter::countEm(QStringLiteral("C"), text);
    return m_paneCharacters;
}

// The stored text of the section in the pane, shared instead of read again,
// while the pane shows it unchanged and would give it back as it stands.
std::optional<QString> docWindow::shownSectionText() const
{
    const QTextDocument* shown = wpText->document();
    const std::shared_ptr<TextClass> section = m_paneDocuments->sectionOf(shown);
    if (!section || !m_paneDocuments->unchanged(section, shown) ||
        !EditField::givesBack(section->text))
        return std::nullopt;
    return section->text;
}

void docWindow::textHasChanged(bool changed)
{
    m_doc->setModified(changed); // the modified mark follows
}

bool docWindow::textHasChanged() const
{
    return theTextHasChanged;
}
