#pragma once

#include <QFileInfoList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Reading a file for import, shared by the import commands and by files
// dropped on a document: the reader is chosen by the file's name (RTF) and
// otherwise by its content (Palm DOC e-text, plain text), never by its
// extension alone.
namespace importModule {

enum class Kind {
    Rtf,
    PalmDoc,
    PlainText,
    Unsuitable, // none of these: a picture, an archive, a program...
    Unreadable, // cannot be opened or read, too large for a section, or a
                // paragraph in it too long for the editing pane
};

struct ImportedText
{
    Kind kind = Kind::Unsuitable;
    bool read = false; // false: no text could be taken from the file
    QString text;      // CR line ends
    QString problem;   // for the user; empty when all went well
};

// Reads the file with the reader its kind asks for. An RTF file is read under
// the RTF progress window, placed before behind.
ImportedText readFile(const QString& path, QWidget* behind = nullptr);
// The text of a plain-text file; nothing for a file of another kind or one
// that cannot be read.
std::optional<QString> readPlainTextFile(const QString& path);
// Tells the user, with a beep, of the problems an import met, if any.
void tellProblems(const QStringList& problems, QWidget* parent = nullptr);
// The kinds of file an import reads, as file-chooser entries ("RTF (*.rtf)"),
// and the filter of the import commands.
QStringList readableEntries();
QString fileFilter();
// Every entry of a folder, in name order, hidden ones included.
QFileInfoList folderEntries(const QString& folder);
// Whether a folder import tries the entry: a visible file or ".rtfd" package.
bool isCandidate(const QFileInfo& entry);

} // namespace importModule
