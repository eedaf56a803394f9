/*
 * Declares the target through which a script reaches a document window. One object is pointed at a
 * new window by each look-up, so a script that keeps the target acts on whichever window the
 * latest look-up found.
 */
#pragma once

#include "scripting/ScriptTarget.h"

class docWindow;

// A document window as a script's target: its document and its pane.
class WindowScriptTarget : public ScriptTarget
{
public:
    // Targets the front document window, whichever it is at each call.
    static ScriptTargetSource frontWindow();

    // Not owned, and null until a look-up finds a window. The methods do not test it.
    docWindow* window = nullptr;

    Document& document() override;
    QString currentSectionName() override;
    void storePane() override;
    // n counts from 1.
    void showSection(int n) override;
    void typeText(const QString& text) override;
    void appendText(const QString& text) override;
    QString selectedText() override;
    int selStart() override;
    void setSelStart(int position) override;
    int selLength() override;
    void setSelLength(int length) override;
    void setSectionText(int n, const QString& text) override;
    void renameSection(int n, const QString& name) override;
    void insertSection(const QString& name, const QString& text) override;
    void rearrangeSections(const QStringList& names) override;
    void duplicateSection() override;
    void deleteSection() override;
    void deleteAllSections() override;
    void replaceAll(const QString& findText, const QString& replaceText, bool caseSensitive,
                    bool allSections) override;
    void save() override;
    void markChanged() override;
    // The hold lasts until the returned function is called; dropping that function uncalled leaves
    // the undo flag raised.
    std::function<void()> holdUndo() override;
};
