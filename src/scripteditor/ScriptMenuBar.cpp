/*
 * Builds the menu bar shared by the script windows from tables of rows. Each row names its parent,
 * so a table lists a menu before its children, and the names are what other code passes to Lookup.
 * The constructor runs the three builders in the order the menus stand, then adds a second
 * shortcut to a row they made. Rows that share a name are told apart by their index.
 */
#include "scripteditor/ScriptMenuBar.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// A QPointer, so it turns null when the application object deletes the bar.
QPointer<ScriptMenuBar> sharedBar;

// Short form of a plain MenuRow. An empty parent puts the row at the top level; index stays -1
// unless several rows share one name.
MenuRow item(const char* parent, const char* name, const char* caption, const char* shortcut = "",
             bool autoEnable = true, int index = -1, bool checkable = false)
{
    return MenuRow(QString::fromLatin1(parent), QString::fromLatin1(name),
                   QString::fromLatin1(caption), QString::fromLatin1(shortcut), autoEnable, index,
                   MenuItem::Kind::Plain, checkable);
}

} // namespace

ScriptMenuBar* ScriptMenuBar::instance()
{
    // The application object becomes the owner, so it must exist before the first call.
    if (!sharedBar)
        sharedBar = new ScriptMenuBar(QCoreApplication::instance());
    return sharedBar;
}

ScriptMenuBar::ScriptMenuBar(QObject* parent) : MenuBar(parent)
{
    // The Lookup below is used without a null check and needs the EditRedo row from Untitled1, so
    // the builders must run first.
    Untitled0();
    Untitled1();
    Untitled2();
    // Redo also answers the key other Linux programs give it.
    Lookup(QStringLiteral("EditRedo"))->addShortcutText(QStringLiteral("Cmd+Y"));
}

void ScriptMenuBar::Untitled0()
{
    build({
        item("", "FileMenu", "&File"),
        item("FileMenu", "FileNewWindow", "&New Script", "Cmd+N"),
        item("FileMenu", "FileOpenFile", "&Open Script...", "Cmd+O"),
        item("FileMenu", "FileClose", "&Close", "Cmd+W"),
        item("FileMenu", "UntitledSeparator", "-"),
        item("FileMenu", "FileSave", "&Save...", "Cmd+S"),
        item("FileMenu", "FileSaveAs", "Save &As..."),
    });
}

// Undo and Redo are the two rows here with autoEnable off. EditFind is both a row of the Edit menu
// and the parent of the Find rows after it.
void ScriptMenuBar::Untitled1()
{
    build({
        item("", "EditMenu", "&Edit"),
        item("EditMenu", "EditUndo", "&Undo", "Cmd+Z", false),
        item("EditMenu", "EditRedo", "&Redo", "Cmd+Shift+Z", false),
        item("EditMenu", "UntitledMenu1", "-"),
        item("EditMenu", "EditCut", "Cu&t", "Cmd+X"),
        item("EditMenu", "EditCopy", "&Copy", "Cmd+C"),
        item("EditMenu", "EditPaste", "&Paste", "Cmd+V"),
        item("EditMenu", "EditClear", "C&lear"),
        item("EditMenu", "UntitledMenu0", "-"),
        item("EditMenu", "EditSelectAll", "Select &All", "Cmd+A"),
        item("EditMenu", "UntitledSeparator2", "-"),
        item("EditMenu", "EditComment", "Co&mment", "Cmd+'"),
        item("EditMenu", "EditIndentLeft", "&Indent Left", "Cmd+["),
        item("EditMenu", "EditIndentRight", "Indent Ri&ght", "Cmd+]"),
        item("EditMenu", "UntitledSeparator0", "-"),
        item("EditMenu", "EditFind", "&Find"),
        item("EditFind", "FindFind", "&Find...", "Cmd+F"),
        item("EditFind", "FindFindNext", "Find &Next", "Cmd+G"),
        item("EditFind", "FindReplace", "&Replace", "Cmd+="),
        item("EditFind", "FindReplaceFindNext", "Repl&ace && Find Next", "Cmd+Shift+="),
    });
}

// The single Font row is a placeholder: ScriptWindow::fillFontMenu gives it the first font family
// and clones it for the rest. The size rows share one name, so index 2 is 14 and index 5 is 24.
void ScriptMenuBar::Untitled2()
{
    build({
        item("", "SettingsMenu", "&Settings"),
        item("SettingsMenu", "SettingsFont", "&Font"),
        item("SettingsFont", "ScriptFontMenuItem", "Font", "", true, 0, true),
        item("SettingsMenu", "SettingsTextSize", "&Text Size"),
        item("SettingsTextSize", "ScriptTextSize", "10", "", true, 0, true),
        item("SettingsTextSize", "ScriptTextSize", "12", "", true, 1, true),
        item("SettingsTextSize", "ScriptTextSize", "14", "", true, 2, true),
        item("SettingsTextSize", "ScriptTextSize", "16", "", true, 3, true),
        item("SettingsTextSize", "ScriptTextSize", "18", "", true, 4, true),
        item("SettingsTextSize", "ScriptTextSize", "24", "", true, 5, true),
        item("SettingsMenu", "UntitledSeparator3", "-"),
        item("SettingsMenu", "SettingsCurrentLineHighlight", "&Current Line Highlight", "", true,
             -1, true),
        item("SettingsMenu", "SettingsAlternateLineHighlight", "&Alternate Line Highlight", "",
             true, -1, true),
        item("SettingsMenu", "SettingsShowInvisibles", "Show &Invisibles", "", true, -1, true),
    });
}
