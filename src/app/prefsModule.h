#pragma once

#include "app/directiveClass.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

// The store of the preferences file: its directives in file order, looked up
// by key without regard to case and written back whole. Position 0 of the
// list stays empty; positions of a key count from 1.
namespace prefsModule {

inline QList<std::shared_ptr<directiveClass>> gPrefString{nullptr};
// Preference files that could not be read nor moved aside.
inline QSet<QString> gLeftUnread;

// The user's preferences folder.
QString preferencesFolder();

// A file that is there but cannot be read (too large, not a file, a read
// error) is never written over: it is moved aside under a name that says
// so, and the user is told where; when it cannot be moved it stays as it is
// and the settings live in memory only.
bool pLoadThePreferencesFile(const QString& fileName);
// False when the file could not be replaced, with the system's reason.
bool pSaveThePreferencesFile(const QString& fileName, QString* reason = nullptr);
// True for a file left in place unread, which saving does not touch.
bool pIsLeftUnread(const QString& fileName);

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
// The text of a directive file: UTF-8, or what a byte-order mark names
// (UTF-8, UTF-16 in either byte order).
QString directiveText(const QByteArray& bytes);
// The text of a file split at CR, LF and CR LF.
QStringList splitLines(const QString& text);

// A line break cannot live inside a directive; values keep theirs as the
// character 7 in the file, read back as CR.
QString encodeLineBreaks(const QString& value);
QString decodeLineBreaks(const QString& value);

} // namespace prefsModule
