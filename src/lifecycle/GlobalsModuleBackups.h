#pragma once

#include <QString>

// The rotating backup files of documents, beside the application's globals.
namespace GlobalsModule {

// The file the next backup of the document goes to, or empty when the folder
// is missing or no folder.
QString returnBackupFile(const QString& folder, const QString& documentPath);
// Backup number n of the document: its file name, a short hash of its full
// path (so documents of the same name never share a series) and n in at
// least three digits, e.g. "Notes.qll 3fa2c1d0 001". A name too long for
// that within 255 bytes is cut and ends in "…" before the hash.
QString returnBackupFileFolderitem(const QString& folder, const QString& documentPath, int n);

} // namespace GlobalsModule
