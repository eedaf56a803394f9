#pragma once

#include "formats/qlFileFormatInterface.h"

class FileOperation;

// The base format: the read sequence every reader shares, the readers of the
// full edition's 1.0 and 1.2 documents, and the element steps the Light format
// inherits (PrintPrefs, InfoStats, Header/Footer, section range).
class qlFileFormatXMLSuper : public qlFileFormatInterface
{
public:
    // The steps work on that operation, which outlives the format object.
    explicit qlFileFormatXMLSuper(FileOperation& operation) : m_operation(operation) {}

    void readHeaderFooter(const NodeList& nodes) override;
    void readInfo(const NodeList& nodes) override;
    void readPrintingPrefs(const NodeList& nodes) override;
    void readSectionRange(const NodeList& nodes) override;
    void saveHeaderFooter(XmlElement& node) override;
    void saveInfo(XmlElement& node) override;
    void savePrintingPrefs(XmlElement& node) override;
    void readBackgroundColor() override {}
    void readHTMLPrefs() override {}
    void readToolbar() override {}
    void readWindowInfo() override {}
    void saveBackgroundColor() override {}
    void saveHTMLPrefs() override {}
    void saveSectionRange() override {}
    void saveToolbar() override {}
    void saveWindowInfo() override {}
    QString myFileType() override;
    void saveVersion(XmlElement& node) override;
    void fileReadSequence(qlFileFormatInterface& format) override;
    void fileWriteSequence(qlFileFormatInterface&, XmlElement&) override {}
    void readStyleSheets(const NodeList&) override {}
    void saveStylesheets(XmlElement&) override {}
    void saveMisc(XmlElement&) override {}
    void saveSections(XmlElement&) override {}
    void readSections(const NodeList& nodes) override;
    void readMisc(const NodeList& nodes) override;

protected:
    FileOperation& operation() const { return m_operation; }

private:
    FileOperation& m_operation;
};
