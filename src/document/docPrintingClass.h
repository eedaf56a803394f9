#pragma once

// A document's own print settings, stored in its file.
class docPrintingClass
{
public:
    int autoResize = 0; // points added to every text size
    bool sectionsNewPage = false;
    double lineSpacing = 0;
    int leftMargin = 0; // whole points
    int rightMargin = 0;
    int topMargin = 0;
    int bottomMargin = 0;
    bool useHeader = false;
    bool useFooter = false;
};
