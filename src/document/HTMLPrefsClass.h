#pragma once

#include <QString>

// A document's HTML export settings.
class HTMLPrefsClass
{
public:
    bool oneFile = false;
    bool generateTOC = false;
    bool keepFonts = false;
    bool lcase = false;
    QString templateName;
};
