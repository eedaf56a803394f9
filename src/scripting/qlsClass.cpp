/*
 * Runs a script against the target in front and shows its errors and output in message boxes. One
 * class plays two parts: the object executeScript is called on is the engine and receives
 * CompilerError, RuntimeError and Print, while a second object made for the run is its Context and
 * answers the script's calls through the table filled by addScriptMethods. Both find the document
 * through the same target source. A run stores the pane and takes the undo hold first, runs under
 * the progress window, then ends the hold and marks the document in front as changed.
 */
#include "scripting/qlsClass.h"

#include "framework/ProgressSink.h"
#include "framework/Seams.h"
#include "scripting/scriptRunModule.h"

#include <utility>

// The engine and the context of a run both pass through here, so each has the full table. The
// context is made in executeScript; made here, it would build a context of its own in turn,
// without end.
qlsClass::qlsClass(ScriptTargetSource targets) : m_targets(std::move(targets))
{
    addScriptMethods();
}

// The script's names, in the order of the class's method table.
void qlsClass::addScriptMethods()
{
    // Lambdas for member functions capture this, so their entries hold only as long as this object
    // lives; those for static methods capture nothing.
    QLScriptMethodTable& m = scriptMethods();
    m.add("splitString", [](const QString& a, const QString& b) { return splitString(a, b); });
    m.add("setClipboard", [](const QString& a) { setClipboard(a); });
    m.add("getClipboard", [] { return getClipboard(); });
    m.add("today", [] { return today(); });
    m.add("getSectionList", [this] { return getSectionList(); });
    m.add("renameSection", [this](const QString& a, const QString& b) { renameSection(a, b); });
    m.add("executeScript", [this](const QString& source, const QString& title, bool editor) {
        executeScript(source, title, editor);
    });
    m.add("isNumber", [](const QString& a) { return isNumber(a); });
    m.add("typeText", [this](const QString& text) { typeText(text); });
    m.add("findAndReplace",
          [this](const QString& section, const QString& find, const QString& replace,
                 bool caseSensitive) { findAndReplace(section, find, replace, caseSensitive); });
    m.add("newSection",
          [this](const QString& name, const QString& text) { return newSection(name, text); });
    m.add("rearrangeSections",
          [this](const QStringList& names) { return rearrangeSections(names); });
    m.add("duplicateSection",
          [this](const QString& a, const QString& b) { duplicateSection(a, b); });
    m.add("getSelectedText", [this] { return getSelectedText(); });
    m.add("appendText", [this](const QString& text) { appendText(text); });
    m.add("deleteSection", [this] { deleteSection(); });
    m.add("switchToSection", [this](const QString& name) { return switchToSection(name); });
    m.add("joinSections", [this](const QStringList& names, const QString& header) {
        return joinSections(names, header);
    });
    m.add("joinArray", [](const QStringList& a, const QString& b) { return joinArray(a, b); });
    m.add("getSectionText", [this](const QString& name) { return getSectionText(name); });
    m.add("setSectionText",
          [this](const QString& name, const QString& text) { setSectionText(name, text); });
    m.add("contains", [](const QString& a, const QString& b) { return contains(a, b); });
    m.add("returnChar", [] { return returnChar(); });
    m.add("tabChar", [] { return tabChar(); });
    m.add("askSaveFile",
          [this](const QString& name, const QString& text) { return askSaveFile(name, text); });
    m.add("newDocument", [this] { newDocument(); });
    m.add("deleteAllSections", [this] { deleteAllSections(); });
    m.add("pad", [](const QString& a, int n) { return pad(a, n); });
    m.add("getVersion", [] { return getVersion(); });
    m.add("exists", [this](const QString& name) { return exists(name); });
    m.add("updateStatus", [this](const QString& text) { updateStatus(text); });
    m.add("getSectionName", [this] { return getSectionName(); });
    // Entered twice, without and with an argument, so one name both reads and sets; the parameters
    // of each lambda pick the matching overload.
    m.add("selStart", [this] { return selStart(); });
    m.add("selStart", [this](int position) { selStart(position); });
    m.add("selLength", [this](int length) { selLength(length); });
    m.add("selLength", [this] { return selLength(); });
    m.add("appName", [] { return appName(); });
    m.add("grepReplace", [this](const QString& text, const QString& pattern,
                                const QString& replacement, bool caseSensitive) {
        return grepReplace(text, pattern, replacement, caseSensitive);
    });
    m.add("stripQLTags", [this](const QString& text) { return stripQLTags(text); });
    m.add("saveDoc", [this] { return saveDoc(); });
    m.add("mergeSections", [this](const std::optional<QStringList>& names, const QString& header) {
        mergeSections(names, header);
    });
}

void qlsClass::executeScript(const QString& source, const QString& title, bool inEditor)
{
    // The table is shared between runs and loaded once. It has to be there before Run, as
    // CompilerError looks its messages up in it.
    if (!scriptModule::qlsErrors)
        scriptModule::loadQLSErrors();
    withinEditor = inEditor;
    // The script reads the texts as the user sees them.
    std::function<void()> releaseUndo;
    if (ScriptTarget* t = target()) {
        t->storePane();
        releaseUndo = t->holdUndo();
    }
    ProgressSink::current().startProgress(title, QStringLiteral("Running the script..."), 0);
    m_context = std::make_unique<qlsClass>(m_targets);
    // Context gets a bare pointer, so m_context keeps the object alive through the run and until
    // the next run replaces it.
    Context = m_context.get();
    Source = source;
    // An exception from the run stops here, so the progress window is still closed and the undo
    // hold ended below.
    try {
        Run();
    } catch (const QLScriptError& error) {
        if (error.kind() == QLatin1String("NilObjectException") ||
            error.kind() == QLatin1String("OutOfBoundsException"))
            Seams::MsgBox(error.kind());
        else
            Seams::MsgBox(QStringLiteral("Unknown Runtime error."));
    } catch (...) {
        Seams::MsgBox(QStringLiteral("Unknown Runtime error."));
    }
    ProgressSink::current().stopProgress();
    // Empty when there was no target or its holdUndo had nothing to end; calling an empty function
    // would throw.
    if (releaseUndo)
        releaseUndo();
    // Looks the target up again instead of using t, because the script may have brought another
    // document to the front.
    markAsDirty();
}

void qlsClass::markAsDirty()
{
    if (ScriptTarget* t = target())
        t->markChanged();
}

void qlsClass::CompilerError(int line, int errorNumber, const QString& message)
{
    line -= scriptModule::libraryLength;
    if (withinEditor)
        markEditorError(line, errorNumber);
    const QString text =
        QStringLiteral("Script error in line ") + QString::number(line + 1) +
        QStringLiteral("\n Error # ") + QString::number(errorNumber) + QStringLiteral(" :") +
        (scriptModule::qlsErrors ? scriptModule::qlsErrors->value(errorNumber) : QString()) +
        QLatin1Char('\n') + message;
    Seams::MsgBox(text);
}

void qlsClass::RuntimeError(int line, const QLScriptError& error)
{
    QString text = QStringLiteral("Script runtime error: line ") + QString::number(line + 1);
    // A script stopped by one of the program's memory limits cannot tell why
    // from its line alone.
    if (error.kind() == QLatin1String("OutOfMemoryException"))
        text += QLatin1Char('\n') + error.message();
    Seams::MsgBox(text);
}

void qlsClass::Print(const QString& text)
{
    Seams::MsgBox(text);
}
