#pragma once

#include <QString>

class SaveTarget;

// A document window's write paths: every save, manual or automatic, the
// question before a changed window closes, and the rotating backups.
namespace docFileModule {

// The one write path: the window's write of its document, a failure shown
// with a beep and a message. Answers the error text, empty on success.
QString saveTheFile(SaveTarget& window, const QString& file);
// Writes to the file when it exists; otherwise says the file is missing.
void doFileSave(SaveTarget& window, const QString& file);
// Asks for a file, writes to it and adopts it.
void doSaveAs(SaveTarget& window);
// Acts on the answer to the question before a changed window closes
// ("Save", "Cancel", "Nosave"); true keeps the window open, and stops a quit.
bool doFileClose(SaveTarget& window, const QString& answer);
// Copies the document's file, as on disk, to the next backup file.
void doAutoBackup(SaveTarget& window);
// The file name Save As accepts: ".qll" added unless the name ends in it.
QString withDocumentExtension(const QString& path);
// Whether a timed save or backup waits: the user typed within the last
// moments or another save or load runs.
bool mustWait(int typingTime);

} // namespace docFileModule
