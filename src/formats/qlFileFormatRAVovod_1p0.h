#pragma once

#include "formats/qlFileFormatXMLSuper.h"

// The Light 1.0 document: the one format this program writes.
class qlFileFormatRAVovod_1p0 : public qlFileFormatXMLSuper
{
public:
    qlFileFormatRAVovod_1p0();

    void readSections(const NodeList& nodes) override;
    void saveSections(QDomElement& node) override;
    void saveMisc(QDomElement& node) override;
    void saveVersion(QDomElement& node) override;
    void fileWriteSequence(qlFileFormatInterface& format, QDomElement& root) override;
    QString myFileType() override;
};
