#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class QObject;
class QTextDocument;
class TextClass;

// The editing pane's laid-out documents of the sections shown last, so that
// switching back to a section whose text has not changed neither copies nor
// lays out its text again. A kept document counts only while its revision and
// the section's text (the same shared string) are those remembered.
class PaneDocumentCache
{
public:
    explicit PaneDocumentCache(QObject* owner, int capacity = 8);

    // The kept document still showing the section's text, or nullptr.
    QTextDocument* lookup(const std::shared_ptr<TextClass>& section) const;
    // A new, empty document kept for the section; the oldest one goes, unless
    // it is the one in use.
    QTextDocument* make(const std::shared_ptr<TextClass>& section, const QTextDocument* inUse);
    // Records that the document shows the section's text as it now stands.
    void remember(const std::shared_ptr<TextClass>& section, QTextDocument* document);
    // Lets go of the section's text: its document counts as changed until
    // remember.
    void forget(const std::shared_ptr<TextClass>& section);
    // Whether the document still shows the section's text unchanged.
    bool unchanged(const std::shared_ptr<TextClass>& section, const QTextDocument* document) const;
    // The section a kept document was made for, or nullptr.
    std::shared_ptr<TextClass> sectionOf(const QTextDocument* document) const;

private:
    struct Entry
    {
        std::weak_ptr<TextClass> section;
        QString text;
        QPointer<QTextDocument> document;
        int revision = -1;
    };
    const Entry* find(const TextClass* section) const;

    QObject* m_owner;
    int m_capacity;
    QList<Entry> m_entries; // oldest first
};
