#pragma once

#include <QString>

class docWindow;

// The document window's write paths: every save, manual or automatic, and
// the rotating backups.
namespace docFileModule {

// The one write path: hands the window to the driver in the Light format and
// reports a failure; the outcome stays in the window's theError.
void saveTheFile(docWindow& window, const QString& file);
// Writes to the file when it exists; otherwise says the file is missing.
void doFileSave(docWindow& window, const QString& file);
// Asks for a file, writes to it and adopts it.
void doSaveAs(docWindow& window);
// Copies the document's file, as on disk, to the next backup file.
void doAutoBackup(docWindow& window);
// Titles the window; the title carries the modified mark's place.
void setTitle(docWindow& window, const QString& title);
// The file name Save As proposes and accepts: ".qll" added when it has no extension.
QString withDocumentExtension(const QString& path);

} // namespace docFileModule
