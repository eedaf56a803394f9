/*
 * Keeps a limited list of text documents, one for each section shown lately, and tells whether one
 * still matches its section. The caller makes a document, fills it and then calls remember; until
 * then lookup rejects it. A match needs both the remembered revision and the remembered string
 * buffer.
 */
#include "window/PaneDocumentCache.h"

#include "document/TextClass.h"

#include <QTextDocument>

namespace {

bool sameString(const QString& a, const QString& b)
{
    // Compares buffers, not characters, so the cost does not grow with the text. Equal text in
    // another buffer counts as changed, which only costs a new layout; empty strings match
    // whatever their buffer.
    return a.size() == b.size() && (a.constData() == b.constData() || a.isEmpty());
}

} // namespace

PaneDocumentCache::PaneDocumentCache(QObject* owner, int capacity)
    : m_owner(owner), m_capacity(capacity)
{
}

const PaneDocumentCache::Entry* PaneDocumentCache::find(const TextClass* section) const
{
    for (const Entry& entry : m_entries)
        if (entry.section.lock().get() == section && entry.document)
            return &entry;
    return nullptr;
}

QTextDocument* PaneDocumentCache::lookup(const std::shared_ptr<TextClass>& section) const
{
    const Entry* entry = find(section.get());
    if (!entry || entry->document->revision() != entry->revision ||
        !sameString(entry->text, section->text))
        return nullptr;
    return entry->document;
}

QTextDocument* PaneDocumentCache::make(const std::shared_ptr<TextClass>& section,
                                       const QTextDocument* inUse)
{
    // Drops this section's earlier entry and those whose section or document is gone. The document
    // in use loses its entry but is not deleted, as the pane still shows it.
    m_entries.removeIf([&](const Entry& entry) {
        if (entry.section.lock().get() != section.get() && !entry.section.expired() &&
            entry.document)
            return false;
        if (entry.document && entry.document != inUse)
            entry.document->deleteLater();
        return true;
    });
    while (m_entries.size() >= m_capacity) {
        // If the oldest document is in use, the next oldest goes instead: with 8 entries and the
        // first in use, entry 1 is removed.
        const qsizetype oldest =
            m_entries.first().document == inUse && m_entries.size() > 1 ? 1 : 0;
        if (m_entries[oldest].document && m_entries[oldest].document != inUse)
            m_entries[oldest].document->deleteLater();
        m_entries.removeAt(oldest);
    }
    auto* document = new QTextDocument(m_owner);
    m_entries.append({section, QString(), document, -1});
    return document;
}

void PaneDocumentCache::remember(const std::shared_ptr<TextClass>& section, QTextDocument* document)
{
    for (Entry& entry : m_entries) {
        if (entry.section.lock().get() == section.get() && entry.document == document) {
            // Sharing the string keeps its buffer alive, so a later write to the section's text
            // moves to a new buffer and shows as a change.
            entry.text = section->text;
            entry.revision = document->revision();
            return;
        }
    }
}

void PaneDocumentCache::forget(const std::shared_ptr<TextClass>& section)
{
    for (Entry& entry : m_entries) {
        if (entry.section.lock().get() == section.get()) {
            entry.text.clear();
            // No document has revision -1, so lookup and unchanged fail until remember.
            entry.revision = -1;
        }
    }
}

std::shared_ptr<TextClass> PaneDocumentCache::sectionOf(const QTextDocument* document) const
{
    for (const Entry& entry : m_entries)
        if (entry.document == document)
            return entry.section.lock();
    return nullptr;
}

bool PaneDocumentCache::unchanged(const std::shared_ptr<TextClass>& section,
                                  const QTextDocument* document) const
{
    const Entry* entry = find(section.get());
    return entry && entry->document == document && document->revision() == entry->revision &&
           sameString(entry->text, section->text);
}
