#pragma once

#include "qlscript/QLScript.h"
#include "scripting/ScriptTarget.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The script context: the engine object of a run receives its events, and a
// fresh object of this class serves as the context whose methods the script
// calls. Every method looks up its target anew; nothing is kept.
class qlsClass : public QLScript
{
public:
    explicit qlsClass(ScriptTargetSource targets = frontTargets);

    // Where scripts find their target unless given one: the front document
    // window, once the program installs it; until then there is none.
    inline static ScriptTargetSource frontTargets = []() -> ScriptTarget* { return nullptr; };

    // Marks a compile error of a run within the editor in the open script
    // windows; the script editor installs it with its first window.
    inline static std::function<void(int line, int errorNumber)> markEditorError = [](int, int) {};

    bool withinEditor = false;

    // Runs source under the progress window titled title.
    void executeScript(const QString& source, const QString& title, bool withinEditor);

    // ---- document and sections ---------------------------------------------
    std::optional<QStringList> getSectionList();
    void renameSection(const QString& oldName, const QString& newName);
    bool newSection(const QString& name, const QString& text);
    bool rearrangeSections(const QStringList& names);
    void duplicateSection(const QString& first, const QString& second);
    void deleteSection();
    bool switchToSection(const QString& name);
    QString joinSections(const QStringList& names, const QString& header);
    QString getSectionText(const QString& name);
    void setSectionText(const QString& name, const QString& text);
    bool askSaveFile(const QString& defaultName, const QString& text);
    void newDocument();
    void deleteAllSections();
    bool exists(const QString& name);
    QString getSectionName();
    bool saveDoc();
    void mergeSections(const std::optional<QStringList>& names, const QString& header);

    // ---- text, selection and utilities -------------------------------------
    static QStringList splitString(const QString& text, const QString& separator);
    static void setClipboard(const QString& text);
    static QString getClipboard();
    static QString today();
    static bool isNumber(const QString& text);
    void typeText(const QString& text);
    void findAndReplace(const QString& sectionName, const QString& findText,
                        const QString& replaceText, bool caseSensitive);
    QString getSelectedText();
    void appendText(const QString& text);
    static QString joinArray(const QStringList& parts, const QString& separator);
    static bool contains(const QString& text, const QString& part);
    static QString returnChar();
    static QString tabChar();
    static QString pad(const QString& text, int count);
    static QString getVersion();
    void updateStatus(const QString& text);
    int selStart();
    void selStart(int position);
    void selLength(int length);
    int selLength();
    static QString appName();
    QString grepReplace(const QString& text, const QString& pattern, const QString& replacement,
                        bool caseSensitive);
    QString stripQLTags(const QString& text);

protected:
    void CompilerError(int line, int errorNumber, const QString& message) override;
    void RuntimeError(int line, const QLScriptError& error) override;
    void Print(const QString& text) override;

private:
    void addScriptMethods();
    ScriptTarget* target() const { return m_targets(); }
    int returnSectionIndex(const QString& name);
    bool hasCurrentSection();
    void markAsDirty();
    static QString stripInsertTags(const QString& text);

    ScriptTargetSource m_targets;
    std::unique_ptr<qlsClass> m_context; // the context of this object's last run
};
