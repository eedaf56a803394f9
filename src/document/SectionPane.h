#pragma once

#include <QString>

#include <optional>

class Document;
class EditField;
class QWidget;
class ReplacedMatches;

// What a feature needs of the window that shows a document: the document,
// the editing pane that shows one section at a time, and the list that
// chooses it. Section numbers are 1-based as in the document; 0 is none.
class SectionPane
{
public:
    virtual ~SectionPane() = default;

    virtual Document& document() = 0;
    // The editing pane; between two swaps it, not the section record, holds
    // the shown section's current text, selection and scroll position.
    virtual EditField& pane() = 0;
    // The parent of messages and dialogs.
    virtual QWidget* window() = 0;
    // The window's title without the modified mark.
    virtual QString title() const = 0;
    // Whether an open window, this one included, shows the document of that
    // file.
    virtual bool isOpenDocument(const QString& file) const = 0;

    // ---- the section shown -------------------------------------------------
    virtual int shownSection() const = 0;
    // Shows section n, storing the one shown before; 0 shows none.
    virtual void showSection(int n) = 0;
    // Writes the pane back into its section, so that the sections read as
    // the pane shows them.
    virtual void storePane() = 0;
    // The pane's text, read again only when it changed since the last read.
    virtual QString paneText() = 0;
    // The characters of paneText as the statistics count them, counted once
    // for each text it gives.
    virtual int paneCharacters() = 0;
    // The characters of paneText as they stand (nothing trimmed), counted
    // once for each text it gives, and with paneCharacters when that counts.
    virtual int paneLength() = 0;
    // Whether paneText holds a line feed, looked for once for each text.
    virtual bool paneHasLineFeed() = 0;
    // Selects in the pane, scrolling the selection's line into view if asked.
    virtual void selectInPane(int start, int length, bool scroll) = 0;

    // ---- undo and the modified mark ----------------------------------------
    // Takes the one-level undo snapshot of the pane, unless a change holds it.
    virtual void saveUndo() = 0;
    // While held, the pane's own change events take no snapshot, so that a
    // command rewriting the pane in steps leaves the one it took itself.
    virtual bool undoHeld() const = 0;
    virtual void holdUndo(bool hold) = 0;
    virtual void markChanged() = 0;

    // ---- the information line under the pane ------------------------------
    virtual void showInfo(const QString& text) = 0;
    // The running counts follow a change of the pane's text or style.
    virtual void updateStatus() = 0;

    // ---- the current window and new sections -------------------------------
    // Makes this window the one the statistics window counts and follows.
    virtual void makeCurrent() = 0;
    // Adds a section after the one shown and shows it, asking for its name
    // unless names are automatic; a name already taken gets a number.
    virtual void addShownSection(const QString& name, const QString& text) = 0;
    // A valid section name that no section has yet, numbered when taken.
    virtual QString freeSectionName(const QString& wanted) const = 0;
    // Asks for the sections a command works on, offering the range chosen
    // last; their names joined by TAB, or none after Cancel. The answer is
    // kept as the range chosen last.
    virtual std::optional<QString> askSectionRange() = 0;

    // ---- changing the stored text of the section shown ---------------------
    // Writes the pane into its section, caret and scroll position included,
    // and leaves it shown as it is, so that a change can follow in the
    // stored text.
    virtual void storeForChange() = 0;
    // Lets go of the undo snapshot and of every copy the window keeps of the
    // shown section's stored text, so that a change to that text alone is
    // made in place, not beside a second copy; keepPaneDocument or
    // reloadPane follows.
    virtual void releaseStoredText() = 0;
    // The undo snapshot of a change made after releaseStoredText, once the
    // pane shows its result: what it took out of the text, from which Undo
    // rebuilds the text as it was. The selection stays the one saveUndo took.
    virtual void saveReplacedUndo(const ReplacedMatches& taken) = 0;
    // Records that the pane's document, edited to match, shows its section's
    // stored text as it now stands: showing the section again keeps it.
    virtual void keepPaneDocument() = 0;
    // The pane drops its working copy and shows its section's stored text;
    // while the undo snapshot is held, it stays as it was.
    virtual void reloadPane() = 0;
};

// Holds the pane's undo snapshot for the life of a change, and gives it back
// as it found it.
class PaneChange
{
public:
    explicit PaneChange(SectionPane& pane) : m_pane(pane), m_wasHeld(pane.undoHeld())
    {
        m_pane.holdUndo(true);
    }
    ~PaneChange() { m_pane.holdUndo(m_wasHeld); }
    PaneChange(const PaneChange&) = delete;
    PaneChange& operator=(const PaneChange&) = delete;

private:
    SectionPane& m_pane;
    bool m_wasHeld;
};
