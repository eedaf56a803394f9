#pragma once

#include "formats/qlFileFormatXMLSuper.h"

// Reader of the full edition's version 1.3 documents: Base64 section texts
// with style runs.
class qlFileFormatXML_1p3 : public qlFileFormatXMLSuper
{
public:
    explicit qlFileFormatXML_1p3(FileOperation& operation);

    void readSections(const NodeList& nodes) override;
    void saveVersion(XmlElement& node) override;
};
