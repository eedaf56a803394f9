#pragma once

#include "framework/ReplacedMatches.h"

#include <QPointer>
#include <QString>

#include <optional>

class EditField;
class PaneText;
class QObject;
class QTextDocument;
class UndoSpan;

// The editing pane's one-level undo: a snapshot of the pane's text and
// selection, which Undo swaps with the pane, so that a second Undo brings
// back what the first removed. Only the part where the two differ changes
// hands, so an Undo of one key lays out one paragraph.
class PaneUndo
{
    // The snapshot as what a Replace All in the shown section changed: taken
    // turns the pane's text, while its document stays at the revision noted,
    // into the snapshot's, and undone (once made) does the reverse. Unless
    // undoText holds the snapshot's text as well, shown keeps the pane's text
    // to rebuild it from (shared with the section, not copied).
    struct ReplacedSnapshot
    {
        ReplacedMatches taken;
        ReplacedMatches undone;
        std::optional<QString> shown;
        QPointer<QTextDocument> document;
        int revision = -1;
    };

public:
    // The span follower lives as a child of owner.
    PaneUndo(EditField& pane, PaneText& text, QObject* owner);

    QString undoText; // empty while the snapshot is a Replace All's record
    int undoSelStart = 0;
    int undoSelLength = 0;
    // While true, the snapshot is held: save() takes none.
    bool doingUndo = false;

    // Takes the snapshot of the pane, unless held; whether it took one.
    bool save();
    // Swaps the pane with the snapshot, its selection included.
    void undo();
    // Whether there is a snapshot to swap with.
    bool canUndo() const;
    // The snapshot as what a Replace All in the section shown took out of
    // the pane's text, which the pane now shows; the selection stays the one
    // save() took.
    void saveReplaced(const ReplacedMatches& taken);
    // Lets go of the snapshot and of the pane's text read last.
    void release();

    // The snapshot as it stands, to be put back after a swap that takes one
    // of its own.
    struct Kept
    {
        QString text;
        std::optional<ReplacedSnapshot> replaced;
        int selStart = 0;
        int selLength = 0;
    };
    Kept keep() const;
    void restore(const Kept& kept);

private:
    bool undoReplacedInPane();

    EditField& m_pane;
    PaneText& m_text;
    UndoSpan* m_span; // where the pane may differ from undoText
    std::optional<ReplacedSnapshot> m_replaced;
};
