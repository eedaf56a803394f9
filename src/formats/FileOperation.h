#pragma once

#include "formats/XmlDocument.h"

#include <QList>
#include <QString>

class Document;
class FileSettings;

// One save or load: the document and the XML document it moves between, the
// program's settings for it and what the run has found so far. The driver
// makes one for each save or load and the format it chooses works through it,
// so two runs never share their state.
class FileOperation
{
public:
    FileOperation(Document& document, const FileSettings& settings);
    FileOperation(const FileOperation&) = delete;
    FileOperation& operator=(const FileOperation&) = delete;

    Document& theDoc;
    const FileSettings& settings;
    XmlDocument xmlDoc;
    // Section names and texts in the file being read are Base64.
    bool isBase64 = false;
    // The file is being opened as a new, untitled document (a template).
    bool newFile = false;
    // The Version element's attributes of the file being read.
    QString product;
    QString version;
    QString platform;
    // The page setup: the program's, which a save stores; a load that finds
    // one in the file takes it instead.
    QString pageSetup;
    // The title of the save's progress window.
    QString saveString;
    // The progress window is in use.
    bool doTheProgress = false;
    // When the run began, in ticks.
    double timeStatus = 0;
    // The amounts of the run's progress steps so far.
    qint32 progAmount = 0;

    // One progress step: shown when the progress window is in use, always counted.
    void prog(const QString& label, qint32 amount);
    // Opens the progress window late, when an automatic save turns out slow.
    void checkProgress();
    // The root's direct children of that name (case ignored), in document order.
    QList<XmlNode> findNode(const QString& name, bool firstOnly) const;
    // Fills product, version and platform from the first node when it is a
    // Version element, else empties them.
    void readVersionXML(const QList<XmlNode>& nodes);
    // The document's section range between its name form and the file's
    // number form.
    QString returnSectionRange() const;
    void setSectionRange(const QString& numbers);

    // Lets pending events other than user input run, at most every few
    // milliseconds, so long loops stay responsive without edits slipping in.
    static void yield();
};
