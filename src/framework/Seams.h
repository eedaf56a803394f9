#pragma once

#include "framework/SeamsCore.h"

// Callers name message icons by QMessageBox's values.
#include <QMessageBox>

// The seams that open dialogs: modal runs, file and folder choosers, the
// colour picker, the print dialogs and the desktop's handling of addresses.
namespace Seams {

// A message that does not wait for its answer: the program goes on while it
// is up. Shown again under the same key while it is open, it takes the new
// text in place of a second box.
void showNotice(const QString& key, const MessageSpec& spec);
// Whether the notice of a key is still open.
bool noticeShown(const QString& key);

// Runs a dialog modally over the front window; answers QDialog::exec()'s result.
int runModal(QDialog* dialog);

// File and folder choosers start in the folder given (a document's, see
// besideDocument), put a bare suggested name in the user's documents folder,
// and start there when given nothing or a folder that is gone. The production dialogs run through
// runModal; a name typed without an extension takes the chosen filter's. A
// name handed back as the chooser shows it, U+FFFD for each byte that is not
// UTF-8, is taken back to the file it shows (FileSystem::resolveShown).
QString getOpenFile(QWidget* parent, const QString& caption, const QString& filter = QString(),
                    const QString& directory = QString());
QString getSaveFile(QWidget* parent, const QString& caption, const QString& suggestedPath,
                    const QString& filter = QString());
QString getFolder(QWidget* parent, const QString& caption, const QString& directory = QString());
// The user's documents folder, or the home folder when there is none.
QString documentsFolder();
// Where a chooser for a document starts: its file's folder, with a name in
// it when one is given; for a document never saved, just the name.
QString besideDocument(const QString& documentPath, const QString& name = QString());
bool selectColor(QColor& color, const QString& prompt);
bool printDialog(QPrinter* printer, QWidget* parent);
bool pageSetupDialog(QPrinter* printer, QWidget* parent);
// Asks before files that exist are replaced, Cancel the default; true for
// Replace.
bool askReplace(QWidget* parent, const QString& title, const QString& text);
// Hands a web address, mail address or local file to the desktop.
bool openUrl(const QUrl& url);

} // namespace Seams
