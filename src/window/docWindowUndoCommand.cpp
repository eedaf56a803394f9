// Edit > Undo: swaps the pane with the one-level snapshot, so a second Undo
// brings back what the first removed. Only the part where the two differ
// changes hands, so an Undo of one key lays out one paragraph.
#include "window/docWindow.h"

#include "framework/EditField.h"
#include "window/UndoSpan.h"

#include <QTextDocument>

#include <utility>

void docWindow::doUndo()
{
    doingUndo = true;
    const int start = wpText->SelStart();
    const int length = wpText->SelLength();
    if (!undoReplacedInPane()) {
        if (m_undoReplaced && m_undoReplaced->shown)
            undoText = m_undoReplaced->taken.rebuild(*m_undoReplaced->shown);
        m_undoReplaced.reset();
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
        forgetPaneTextCounts();
    }
    wpText->setSelStart(undoSelStart);
    wpText->setSelLength(undoSelLength);
    undoSelStart = start;
    undoSelLength = length;
    textHasChanged(true);
    doingUndo = false;
}

// Undo of a Replace All, or its redo, while the pane still shows the text the
// record was made on: what the record took out goes back into the pane's
// document where it stands, so that the text is neither copied whole nor laid
// out again where nothing changed, and the record the other way round becomes
// the snapshot.
bool docWindow::undoReplacedInPane()
{
    QTextDocument* shown = wpText->document();
    if (!m_undoReplaced || m_undoReplaced->document != shown ||
        m_undoReplaced->revision != shown->revision() ||
        m_undoReplaced->taken.replacedSize() != wpText->Length())
        return false;
    const ReplacedSnapshot snapshot = *std::exchange(m_undoReplaced, std::nullopt);
    const ReplacedMatches& taken = snapshot.taken;
    const qsizetype head = taken.starts().first();
    // The record the other way round, kept once made: made afresh, it would
    // put back one spelling of a case-blind match for all.
    const ReplacedMatches back =
        snapshot.undone.isEmpty()
            ? taken.inverse(wpText->TextBetween(int(head), int(head + taken.withLength())))
            : snapshot.undone;
    // The pane's text is known as a whole after a Replace All, the snapshot's
    // after an Undo of it: the stretches are rebuilt from the one or copied
    // from the other, and the one known becomes the other's.
    const std::optional<QString> paneWhole = snapshot.shown;
    const QString snapshotWhole = paneWhole ? QString() : undoText;
    EditField::replaceStretches(*shown, taken.starts(), taken.withLength(),
                                [&](qsizetype first, qsizetype last) {
                                    if (paneWhole)
                                        return taken.rebuild(*paneWhole, first, last);
                                    const qsizetype from = back.starts()[first];
                                    const qsizetype to = back.starts()[last] + back.withLength();
                                    return snapshotWhole.sliced(from, to - from);
                                });
    if (paneWhole) {
        undoText = *paneWhole;
        const qsizetype tail = undoText.size() - (taken.starts().last() + taken.withLength());
        m_undoSpan->follow(shown, undoText, UndoSpan::Span{head, tail});
        m_undoReplaced = ReplacedSnapshot{back, taken, std::nullopt, shown, shown->revision()};
    } else {
        undoText.clear();
        m_undoSpan->follow(shown, undoText);
        m_undoReplaced = ReplacedSnapshot{back, taken, snapshotWhole, shown, shown->revision()};
        m_paneText = snapshotWhole;
        m_paneTextDocument = shown;
        m_paneTextRevision = shown->revision();
        forgetPaneTextCounts();
    }
    return true;
}
