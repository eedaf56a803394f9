#pragma once

#include "formats/XmlDocument.h"

#include <QList>
#include <QString>

// The steps of a document format. A format object is made for one save or
// load (a FileOperation), and each step moves one part of a document between
// that operation's document and one part of its XML document. The two
// sequences call the other steps through the interface they are given, so a
// subclass's step is the one run.
class qlFileFormatInterface
{
public:
    using NodeList = QList<XmlNode>;

    virtual ~qlFileFormatInterface() = default;

    virtual void readHeaderFooter(const NodeList& nodes) = 0;
    virtual void readInfo(const NodeList& nodes) = 0;
    virtual void readMisc(const NodeList& nodes) = 0;
    virtual void readPrintingPrefs(const NodeList& nodes) = 0;
    virtual void readSectionRange(const NodeList& nodes) = 0;
    virtual void readSections(const NodeList& nodes) = 0;
    virtual void readStyleSheets(const NodeList& nodes) = 0;
    virtual void saveHeaderFooter(XmlElement& node) = 0;
    virtual void saveInfo(XmlElement& node) = 0;
    virtual void savePrintingPrefs(XmlElement& node) = 0;
    virtual void saveSections(XmlElement& node) = 0;
    virtual void saveStylesheets(XmlElement& node) = 0;
    virtual void saveMisc(XmlElement& node) = 0;
    virtual void readBackgroundColor() = 0;
    virtual void readHTMLPrefs() = 0;
    virtual void readToolbar() = 0;
    virtual void readWindowInfo() = 0;
    virtual void saveBackgroundColor() = 0;
    virtual void saveHTMLPrefs() = 0;
    virtual void saveSectionRange() = 0;
    virtual void saveToolbar() = 0;
    virtual void saveVersion(XmlElement& node) = 0;
    virtual void saveWindowInfo() = 0;
    virtual void fileReadSequence(qlFileFormatInterface& format) = 0;
    virtual void fileWriteSequence(qlFileFormatInterface& format, XmlElement& root) = 0;
    virtual QString myFileType() = 0;
};
