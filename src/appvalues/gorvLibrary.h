#pragma once

#include "framework/CIDictionary.h"

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// General file and text utilities shared by the whole program. Files are
// named by their paths. Text inside the program has CR line ends; files are
// written with the platform's line feed.
namespace gorvLibrary {

// Result of the last writeText: 0 when it went through, -1 when it failed.
inline int lastError = 0;
inline QString lastErrorMessage;
// The system's reason for the last failed writeText, when it gave one.
inline QString lastErrorReason;
// Installed font names; built on the first fontAvailable.
inline std::shared_ptr<CIDictionary<bool>> fontTable;

// Every line end of text (CR, LF or CRLF) turned into lineEnd.
QString normalizeLineEnds(QString text, const QString& lineEnd);
// The whole file decoded (UTF-8 when no encoding is named), every line end
// turned into CR; empty text when the file is missing or unreadable.
QString readText(const QString& path, const QString& encoding = QString());
QString getFirstLine(const QString& path);
// Replaces the file whole through a temporary file, so a failed write leaves
// the old one as it was. Answers false and sets lastError to -1 on failure.
bool writeText(const QString& path, const QString& text, const QString& encoding = QString(),
               bool unixLineEnds = false);

// The folder's items in name order, filtered by name endings separated by
// blanks ("#folder#" also takes folders); no list when it is not a folder.
std::optional<QList<QFileInfo>> contents(const QString& folder, const QString& endings,
                                         bool visibleOnly);
bool matchesExtension(const QString& name, const QString& endings);
// Deletes a file or a folder tree; links are deleted, never followed.
void deleteFolder(const QString& path);

bool contains(const QString& text, const QString& part);
QString pad(const QString& text, int count);
QString returnMiddle(int start, const QString& text, const QString& opening, const QString& closing,
                     bool includeMarkers);
QString replaceMiddle(const QString& text, int start, int length, const QString& newText);
QString returnDirective(const QString& text, const QString& key);

QString appNameFromExecutable(const QString& executableName);
QString returnAppName();
bool fontAvailable(const QString& fontName);
void initFontTable();

} // namespace gorvLibrary
