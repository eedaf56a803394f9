#pragma once

#include <QByteArray>
#include <QString>

class Document;
class FileSettings;

// The save/load driver: stands between a document and its file. Each save or
// load runs on a FileOperation of its own, which the driver makes and hands
// to the format it chooses; one runs at a time.
namespace fileModule {

// True while a save or load runs; a second one is refused meanwhile.
inline bool busy = false;

// The platform's line ending, used in the text these operations produce.
inline constexpr char endOfLine = '\n';

// Empty on success, else the message for the user. An unknown format code
// fails like any other save: the file on disk stays as it was.
QString saveTheDocumentXML(Document& document, const QString& file, const QString& formatCode,
                           const FileSettings& settings);
// The page setup the file keeps reaches settings.pageSetup.
QString loadTheDocumentXML(Document& document, const QString& file, bool newFile,
                           FileSettings& settings);

// Lets pending events other than user input run, at most every few
// milliseconds, so long loops stay responsive without edits slipping in.
void yield();
// The name of the file's safety copy beside it: its first 24 characters, a
// blank and a number fixed by its whole name, so that every save of a file
// uses one copy name and a copy left by an unfinished save is replaced.
QString returnTempFile(const QString& file);
// Copies through a save file, so the copy is whole or not there at all;
// answers the system's reason for a failure, empty on success.
QString copyFile(const QString& from, const QString& to);

// XML text on its way from the disk.
QByteArray stripBadXMLChars(const QByteArray& text);
QByteArray convertXML2Entity(const QByteArray& text);
// Both, in place and in one pass each; answers the size left.
qsizetype cleanXMLText(char* text, qsizetype size);

} // namespace fileModule
