#include "window/PaneUndo.h"

#include "framework/EditField.h"
#include "window/PaneText.h"
#include "window/UndoSpan.h"

#include <QTextDocument>

#include <utility>

PaneUndo::PaneUndo(EditField& pane, PaneText& text, QObject* owner)
    : m_pane(pane), m_text(text), m_span(new UndoSpan(owner))
{
}

bool PaneUndo::save()
{
    if (doingUndo)
        return false;
    undoSelStart = m_pane.SelStart();
    undoSelLength = m_pane.SelLength();
    undoText = m_text.text();
    m_replaced.reset();
    m_span->follow(m_pane.document(), undoText);
    return true;
}

bool PaneUndo::canUndo() const
{
    return !undoText.isEmpty() || m_replaced;
}

void PaneUndo::saveReplaced(const ReplacedMatches& taken)
{
    QTextDocument* shown = m_pane.document();
    m_replaced = ReplacedSnapshot{taken, {}, m_text.text(), shown, shown->revision()};
}

void PaneUndo::release()
{
    undoText.clear();
    m_replaced.reset();
    m_span->follow(m_pane.document(), undoText);
    m_text.forget();
}

PaneUndo::Kept PaneUndo::keep() const
{
    return {undoText, m_replaced, undoSelStart, undoSelLength};
}

void PaneUndo::restore(const Kept& kept)
{
    undoText = kept.text;
    m_replaced = kept.replaced;
    undoSelStart = kept.selStart;
    undoSelLength = kept.selLength;
}

void PaneUndo::undo()
{
    doingUndo = true;
    const int start = m_pane.SelStart();
    const int length = m_pane.SelLength();
    if (!undoReplacedInPane()) {
        if (m_replaced && m_replaced->shown)
            undoText = m_replaced->taken.rebuild(*m_replaced->shown);
        m_replaced.reset();
        QTextDocument* shown = m_pane.document();
        const std::optional<UndoSpan::Span> followed = m_span->span(shown, undoText);
        const UndoSpan::Span span =
            followed ? *followed : UndoSpan::compare(m_text.text(), undoText);
        const int from = int(span.head);
        const int to = m_pane.Length() - int(span.tail);
        const QString replaced = m_pane.TextBetween(from, to);
        const QString restored = undoText;
        m_pane.replaceText(from, to, restored.mid(from, restored.size() - span.tail - from));
        Q_ASSERT(m_pane.Text() == restored);
        // The text the pane held, put together in one copy.
        QString held;
        held.reserve(from + replaced.size() + span.tail);
        held.append(QStringView(restored).first(from));
        held.append(replaced);
        held.append(QStringView(restored).last(span.tail));
        undoText = held;
        m_span->follow(shown, undoText, span);
        m_text.know(restored);
    }
    m_pane.setSelStart(undoSelStart);
    m_pane.setSelLength(undoSelLength);
    undoSelStart = start;
    undoSelLength = length;
    doingUndo = false;
}

// Undo of a Replace All, or its redo, while the pane still shows the text the
// record was made on: what the record took out goes back into the pane's
// document where it stands, so that the text is neither copied whole nor laid
// out again where nothing changed, and the record the other way round becomes
// the snapshot.
bool PaneUndo::undoReplacedInPane()
{
    QTextDocument* shown = m_pane.document();
    if (!m_replaced || m_replaced->document != shown || m_replaced->revision != shown->revision() ||
        m_replaced->taken.replacedSize() != m_pane.Length())
        return false;
    const ReplacedSnapshot snapshot = *std::exchange(m_replaced, std::nullopt);
    const ReplacedMatches& taken = snapshot.taken;
    const qsizetype head = taken.starts().first();
    // The record the other way round, kept once made: made afresh, it would
    // put back one spelling of a case-blind match for all.
    const ReplacedMatches back =
        snapshot.undone.isEmpty()
            ? taken.inverse(m_pane.TextBetween(int(head), int(head + taken.withLength())))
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
        m_span->follow(shown, undoText, UndoSpan::Span{head, tail});
        m_replaced = ReplacedSnapshot{back, taken, std::nullopt, shown, shown->revision()};
    } else {
        undoText.clear();
        m_span->follow(shown, undoText);
        m_replaced = ReplacedSnapshot{back, taken, snapshotWhole, shown, shown->revision()};
        m_text.know(snapshotWhole);
    }
    return true;
}
