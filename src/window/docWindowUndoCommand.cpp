// Edit > Undo: swaps the pane with the one-level snapshot, so a second Undo
// brings back what the first removed. Only the part where the two differ
// changes hands, so an Undo of one key lays out one paragraph.
#include "window/docWindow.h"

#include "framework/EditField.h"
#include "window/UndoSpan.h"

#include <QTextDocument>

void docWindow::doUndo()
{
    doingUndo = true;
    if (m_undoReplaced) {
        undoText = m_undoReplaced->taken.rebuild(m_undoReplaced->text);
        m_undoReplaced.reset();
    }
    const int start = wpText->SelStart();
    const int length = wpText->SelLength();
    QTextDocument* shown = wpText->document();
    const std::optional<UndoSpan::Span> followed = m_undoSpan->span(shown, undoText);
    const UndoSpan::Span span = followed ? *followed : UndoSpan::compare(paneText(), undoText);
    const int from = int(span.head);
    const int to = wpText->Length() - int(span.tail);
    const QString replaced = wpText->TextBetween(from, to);
    const QString restored = undoText;
    wpText->replaceText(from, to, restored.mid(from, restored.size() - span.tail - from));
    Q_ASSERT(wpText->Text() == restored);
    // The text the pane held, put together in one copy.
    QString held;
    held.reserve(from + replaced.size() + span.tail);
    held.append(QStringView(restored).first(from));
    held.append(replaced);
    held.append(QStringView(restored).last(span.tail));
    undoText = held;
    m_undoSpan->follow(shown, undoText, span);
    // The pane now holds the snapshot's text: the next read of it is free.
    m_paneText = restored;
    m_paneTextDocument = shown;
    m_paneTextRevision = shown->revision();
    wpText->setSelStart(undoSelStart);
    wpText->setSelLength(undoSelLength);
    undoSelStart = start;
    undoSelLength = length;
    textHasChanged(true);
    doingUndo = false;
}
