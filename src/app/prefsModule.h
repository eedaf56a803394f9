#pragma once

#include "app/directiveClass.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The store of the preferences file: its directives in file order, looked up
// by key without regard to case and written back whole. Position 0 of the
// list stays empty; positions of a key count from 1.
namespace prefsModule {

inline QList<std::shared_ptr<directiveClass>> gPrefString{nullptr};

// The user's preferences folder.
QString preferencesFolder();

bool pLoadThePreferencesFile(const QString& fileName);
// False when the file could not be replaced, with the system's reason.
bool pSaveThePreferencesFile(const QString& fileName, QString* reason = nullptr);

QString pGetDirective(const QString& key, int position = 1);
// Every value of the key in store order, found in one pass.
QStringList pGetAll(const QString& key);
int pDirectiveCount(const QString& key);
void pSetDirective(const QString& key, const QString& value, int position = 1);
// Gives the key exactly one entry per value in one pass: its entries take the
// values in their places, values left over are appended, surplus entries go.
void pSetAll(const QString& key, const QStringList& values);
void pAddDirective(const QString& key, const QString& value);
void pRemoveAll(const QString& key);

QString bstr(bool value);
QString bFullString(bool value);

// A line of a directive file as a directive: key and value of a "#" line
// holding a blank, or key "!" for a preserved line when keepPreserved is set.
// Answers nothing for every other line.
std::shared_ptr<directiveClass> parseLine(const QString& line, bool keepPreserved);
// The text of a file split at CR, LF and CR LF.
QStringList splitLines(const QString& text);

// A line break cannot live inside a directive; values keep theirs as the
// character 7 in the file, read back as CR.
QString encodeLineBreaks(const QString& value);
QString decodeLineBreaks(const QString& value);

} // namespace prefsModule
