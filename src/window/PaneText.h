#pragma once

#include <QPointer>
#include <QString>

#include <optional>

class EditField;
class PaneDocumentCache;
class QTextDocument;

// The editing pane's text, read again only when the pane changed since the
// last read, and shared with the section shown while the pane still shows its
// stored text unchanged: the idle recount reads it, so that the undo snapshot
// of the next key costs no copy, and menu enabling at every shortcut copies
// no long section.
class PaneText
{
public:
    PaneText(const EditField& pane, const PaneDocumentCache& documents);

    QString text();
    // The characters of text() as the statistics count them, counted once.
    int characters();
    // The characters of text() as they stand (nothing trimmed), counted once
    // and with characters() when that counts.
    int length();
    // Whether text() holds a line feed, looked for once.
    bool hasLineFeed();
    // Whether text() answers without reading the pane.
    bool kept() const;
    // The pane's document, as it now stands, holds this text: the next read
    // of it is free.
    void know(const QString& text);
    // A change the document's revision may not show: the next read reads the
    // pane again.
    void forget();

private:
    std::optional<QString> shownSectionText() const;
    void forgetCounts();

    const EditField& m_pane;
    const PaneDocumentCache& m_documents;
    QString m_text; // what text() last read, from this document at this revision
    QPointer<QTextDocument> m_document;
    int m_revision = -1;
    int m_characters = -1; // counted from m_text; -1 = not yet
    int m_length = -1;     // likewise
    int m_lineFeeds = -1;  // whether m_text holds one; -1 = not looked for
};
