#pragma once

#include <QHash>
#include <QString>

#include <memory>

// The globals of a script run. The script editor's settings share the
// namespace in scripteditor/scriptEditorModule.h.
namespace scriptModule {

// Lines of a library prefix in front of a run's source; no run carries one.
inline int libraryLength = 0;
// Compiler error number to message, loaded at the first run.
inline std::shared_ptr<QHash<int, QString>> qlsErrors;

// The support folder's "Scripts" folder; it may not exist.
QString scriptsLocation();
// Builds qlsErrors from the error table resource.
void loadQLSErrors();
// The table from its text: "number TAB message" per line, any line ends.
QHash<int, QString> parseQLSErrors(const QString& table);

} // namespace scriptModule
