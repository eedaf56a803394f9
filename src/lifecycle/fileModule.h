#pragma once

#include "lifecycle/XmlDocument.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Document;
class docWindow;

// The save/load driver: stands between a document and its file. One save or
// load runs at a time; the format steps reach the document and the XML
// document of the running operation through theDoc and xmlDoc.
namespace fileModule {

inline QPointer<Document> theDoc;
inline XmlDocument xmlDoc;
inline bool isBase64 = false;
inline bool newFile = false;
inline qint32 defaultListIndex = -1;
inline QString product;
inline QString version;
inline QString platform;
inline bool autoSave = false;
inline QString saveString;
inline QString theErrorMsg;
inline bool doTheProgress = false;
inline double timeStatus = 0;
inline qint32 progAmount = 0;
// True while a save or load runs; a second one is refused meanwhile.
inline bool busy = false;
// True when the last load found a file of no known product or version.
inline bool unknownFormat = false;

// The platform's line ending, used in the text these operations produce.
inline constexpr char endOfLine = '\n';

QString saveTheDocumentXML(Document& document, const QString& file, const QString& formatCode);
QString loadTheDocumentXML(Document& document, const QString& file, bool newFile);
// The same for the document of a window: the window's pane is stored first,
// and after a load the window takes the sections, colour and place read.
QString saveTheDocumentXML(docWindow* window, const QString& file, const QString& formatCode);
QString loadTheDocumentXML(docWindow* window, const QString& file, bool newFile);
// The pane colour and the window's place that the window's document holds:
// the place unless opened as a copy, a size or list width only when not 0.
void applyLoadedSettings(docWindow& window, bool asCopy);

void prog(const QString& label, qint32 amount);
// Lets pending events other than user input run, at most every few
// milliseconds, so long loops stay responsive without edits slipping in.
void yield();
void checkProgress();
// The name of the file's safety copy beside it: its first 24 characters, a
// blank and a number fixed by its whole name, so that every save of a file
// uses one copy name and a copy left by an unfinished save is replaced.
QString returnTempFile(const QString& file);
// Copies through a save file, so the copy is whole or not there at all;
// answers the system's reason for a failure, empty on success.
QString copyFile(const QString& from, const QString& to);
void readVersionXML(const QList<XmlNode>& nodes);

// XML text on its way from the disk.
QByteArray stripBadXMLChars(const QByteArray& text);
QByteArray convertXML2Entity(const QByteArray& text);
// Both, in place and in one pass each.
void cleanXMLText(QByteArray& text);
// The root's direct children of that name (case ignored), in document order.
QList<XmlNode> findNode(const QString& name, bool firstOnly);

// The section range between its name form (the document) and number form (file).
QString returnSectionRange();
void setSectionRange(const QString& numbers);
QString sectionRangeToNumbers(const QString& names, const QStringList& sectionNames);
QString sectionRangeToNames(const QString& numbers, const QStringList& sectionNames);

} // namespace fileModule
