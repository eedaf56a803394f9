/*
 * Caches the pane's text and the counts made from it. The text is tied to one document at one
 * revision; when either differs, text() takes the section's stored string if that still holds, or
 * else reads the pane, and know drops the old counts.
 */
#include "window/PaneText.h"

#include "document/TextClass.h"
#include "framework/EditField.h"
#include "stats/TextCounter.h"
#include "window/PaneDocumentCache.h"

#include <QTextDocument>

PaneText::PaneText(const EditField& pane, const PaneDocumentCache& documents)
    : m_pane(pane), m_documents(documents)
{
}

bool PaneText::kept() const
{
    const QTextDocument* shown = m_pane.document();
    // m_document turns null when its document is deleted, so a new one at the same address is not
    // mistaken for it.
    return m_document == shown && m_revision == shown->revision();
}

QString PaneText::text()
{
    if (!kept()) {
        const std::optional<QString> stored = shownSectionText();
        know(stored ? *stored : m_pane.Text());
    }
    return m_text;
}

void PaneText::know(const QString& text)
{
    QTextDocument* shown = m_pane.document();
    m_text = text;
    m_document = shown;
    m_revision = shown->revision();
    forgetCounts();
}

void PaneText::forget()
{
    m_text.clear();
    // A null document makes kept fail; the counts may stay, since the next read goes through know,
    // which resets them.
    m_document = nullptr;
}

void PaneText::forgetCounts()
{
    m_characters = -1;
    m_length = -1;
    m_lineFeeds = -1;
}

bool PaneText::hasLineFeed()
{
    const QString shown = text();
    if (m_lineFeeds < 0)
        m_lineFeeds = shown.contains(QLatin1Char('\n')) ? 1 : 0;
    return m_lineFeeds == 1;
}

int PaneText::characters()
{
    // text() comes first because it may reset the counts tested next.
    const QString shown = text();
    if (m_characters < 0) {
        const TextCounter::Characters counted = TextCounter::countCharacters(shown);
        m_characters = counted.counted;
        m_length = counted.length;
    }
    return m_characters;
}

int PaneText::length()
{
    const QString shown = text();
    // Counts the length alone, unless characters() has already supplied it.
    if (m_length < 0)
        m_length = TextCounter::characterLength(shown);
    return m_length;
}

// The stored text of the section in the pane, shared instead of read again,
// while the pane shows it unchanged and would give it back as it stands.
std::optional<QString> PaneText::shownSectionText() const
{
    const QTextDocument* shown = m_pane.document();
    const std::shared_ptr<TextClass> section = m_documents.sectionOf(shown);
    if (!section || !m_documents.unchanged(section, shown) || !EditField::givesBack(section->text))
        return std::nullopt;
    return section->text;
}
