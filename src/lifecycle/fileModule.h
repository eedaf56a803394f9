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
// A free name for a safety copy beside the file: its first 24 characters, a
// blank and a number from 1000 to 10999 that no file of the folder has.
QString returnTempFile(const QString& file);
// Copies the file to a safety copy beside it, under a free name and marked
// as the program's; the copy's path in copy. Empty on success, else the
// system's reason.
QString makeSafetyCopy(const QString& file, QString& copy);
// Whether the path is a safety copy the program made of the file: its name
// alone does not make it one, as a user's file may have it.
bool isSafetyCopyOf(const QString& copy, const QString& file);
// Removes beside the file what saves that were cut short (the program was
// killed) left there: the program's safety copies of it, and the temporary
// files of the program's writes.
void removeLeftovers(const QString& file);
// Copies whole or not at all (through a ReplacingFile); answers the
// system's reason for a failure, empty on success.
QString copyFile(const QString& from, const QString& to);

// XML text on its way from the disk.
QByteArray stripBadXMLChars(const QByteArray& text);
QByteArray convertXML2Entity(const QByteArray& text);
// Both, in place and in one pass each; answers the size left.
qsizetype cleanXMLText(char* text, qsizetype size);

} // namespace fileModule
