#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Document;

// What a script works on: a document, and the pane that shows one of its
// sections. Section numbers are 1-based as in the document.
class ScriptTarget
{
public:
    virtual ~ScriptTarget() = default;

    virtual Document& document() = 0;

    // ---- the pane and its section ------------------------------------------
    // The name of the section shown; empty when none is.
    virtual QString currentSectionName() = 0;
    // Writes the pane back into its section, so the sections read as shown.
    virtual void storePane() = 0;
    virtual void showSection(int n) = 0;
    virtual void typeText(const QString& text) = 0;
    virtual void appendText(const QString& text) = 0;
    virtual QString selectedText() = 0;
    virtual int selStart() = 0;
    virtual void setSelStart(int position) = 0;
    virtual int selLength() = 0;
    virtual void setSelLength(int length) = 0;

    // ---- the document's sections, as the window's commands change them -----
    // A section's new text; the pane follows when it shows that section.
    virtual void setSectionText(int n, const QString& text) = 0;
    virtual void renameSection(int n, const QString& name) = 0;
    // A new section after the shown one, which it then shows.
    virtual void insertSection(const QString& name, const QString& text) = 0;
    // names holds every section's name once, in the new order.
    virtual void rearrangeSections(const QStringList& names) = 0;
    virtual void duplicateSection() = 0;
    virtual void deleteSection() = 0;
    virtual void deleteAllSections() = 0;
    // Replace All in the shown section, or in every section.
    virtual void replaceAll(const QString& findText, const QString& replaceText, bool caseSensitive,
                            bool allSections) = 0;
    // Saves to the document's file, which it has.
    virtual void save() = 0;
    virtual void markChanged() = 0;
    // Takes the pane's undo snapshot before a run and keeps the run's own
    // changes from taking more, so one Undo takes back what the run did to
    // the section shown (a section switch takes a snapshot of its own);
    // answers what ends the hold.
    virtual std::function<void()> holdUndo() { return {}; }
};

// Looks up the target anew at every call, since a script may change which
// document is in front; nullptr when there is none.
using ScriptTargetSource = std::function<ScriptTarget*()>;
