#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QTextDocument;

// Where the pane's document may differ from the undo snapshot, followed from
// the document's own reports of its changes, so that Undo swaps only that
// part of the text and only the paragraphs it touches are laid out again.
class UndoSpan : public QObject
{
    Q_OBJECT

public:
    // Both texts hold the same head characters at their start and the same
    // tail characters at their end; they may differ only between.
    struct Span
    {
        qsizetype head = 0;
        qsizetype tail = 0;
    };

    using QObject::QObject;

    // Follows the document, which now differs from the snapshot only inside
    // the span; with no span it holds the snapshot's text.
    void follow(QTextDocument* document, const QString& snapshot,
                std::optional<Span> span = std::nullopt);
    // The span outside which the document still holds the snapshot's text;
    // none when the document or the snapshot are not those followed.
    std::optional<Span> span(const QTextDocument* document, const QString& snapshot) const;
    // The span of two texts, found by comparing them.
    static Span compare(QStringView shown, QStringView snapshot);

private:
    void changed(int position, int removed, int added);

    QPointer<QTextDocument> m_document;
    QString m_snapshot;
    Span m_span;
    QMetaObject::Connection m_changes;
};
