#pragma once

#include "framework/CIDictionary.h"
#include "scripting/scriptRunModule.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <memory>
#include <optional>

class ScriptWindow;

// A script file as the script palette and the editor hold it: windows test
// it by identity, so the same palette row brings its window forward while a
// file picked anew gets a window of its own.
using ScriptFile = std::shared_ptr<const QFileInfo>;

// Settings and shared state of the script editor, and the functions that make
// and find script windows; the globals of a run are in scripting/scriptRunModule.h.
namespace scriptModule {

// Editor settings of every script window, kept in the preferences file.
inline bool alternateLineHighlight = false;
inline bool currentLineHighlight = false;
inline bool showInvisibles = false;
inline QString fontName;
inline int fontSize = 0;

// Script command name → one-line description; none until loadQLCommands.
inline std::shared_ptr<CIDictionary<QString>> qlCommandsList;
// Behind the titles of new untitled script windows; never decreased.
inline int untitledWindowCount = 0;

// Opens a new untitled script window.
ScriptWindow* NewDocument();
// Shows the file in a script window, reusing the one that holds this very
// file object; true on every path that ends normally.
bool openTheFile(const ScriptFile& file);
// The file object of an open script window showing the file at path, or
// nullptr. Handed to openTheFile, it brings that window forward.
ScriptFile shownScript(const QString& path);
// A script file handed over by the desktop or the command line: the window
// that shows that file comes to the front, or a new one opens it.
void openScriptAt(const QString& path);
// Pushes the settings into every open script window and repaints them.
void refreshAllWindows();
// The front script window, or nullptr.
ScriptWindow* frontmostWindow();
// The window width that shows the widest line of the text.
int calcWidestLine(const QString& text);
// The width rule: widest line + 75, kept 50 points inside the screen.
int widthForWidestLine(int widestLine, int availableScreenWidth);
// Marks a compile error in every open script window: the line gets the
// error number in the window's error list, is selected and gets the error
// picture in its gutter.
void markCompileError(int line, int errorNumber);

// Reads the script command list from its resource, once per run.
void loadQLCommands();
// One command per line, name and description separated by a tab.
std::shared_ptr<CIDictionary<QString>> parseQLCommands(const QString& text);

// How a script file's text is stored, so that saving writes it back the same.
struct ScriptEncoding
{
    QString name = QStringLiteral("UTF-8"); // as the string converters name it
    bool byteOrderMark = false;
};
// The text of a script file's bytes, its line ends as they are; encoding, when
// given, is set to how the file stores it.
QString decodeScript(const QByteArray& bytes, ScriptEncoding* encoding = nullptr);
// Whether every character of the text has a form in the encoding.
bool canEncode(const QString& text, const ScriptEncoding& encoding);

} // namespace scriptModule
