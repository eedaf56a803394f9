#pragma once

#include "formats/qlFileFormatXMLSuper.h"

// Reader of the full edition's version 1.3 documents: Base64 section texts
// with style runs.
class qlFileFormatXML_1p3 : public qlFileFormatXMLSuper
{
public:
    qlFileFormatXML_1p3();

    void readSections(const NodeList& nodes) override;
    void saveVersion(XmlElement& node) override;
};
