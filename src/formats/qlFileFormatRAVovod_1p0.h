/*
 * Declares the steps in which the Light format departs from qlFileFormatXMLSuper; printing
 * settings, counts, header, footer and section range keep the base's steps, for reading and saving
 * alike.
 */
#pragma once

#include "formats/qlFileFormatXMLSuper.h"

// The Light 1.0 document: the one format this program writes.
class qlFileFormatRAVovod_1p0 : public qlFileFormatXMLSuper
{
public:
    explicit qlFileFormatRAVovod_1p0(FileOperation& operation);

    void readSections(const NodeList& nodes) override;
    void saveSections(XmlElement& node) override;
    void saveMisc(XmlElement& node) override;
    void saveVersion(XmlElement& node) override;
    void fileWriteSequence(qlFileFormatInterface& format, XmlElement& root) override;
    QString myFileType() override;
};
