#pragma once

#include <QString>

// One row of the statistics table.
class StatsClass
{
public:
    // The two summary rows are known by this, never by their names, so a
    // section that happens to be named "All Sections" stays a section.
    enum class Row { Section, Selection, AllSections };

    int lines = 0; // paragraphs
    int words = 0;
    int chars = 0;
    int sentences = 0;
    QString name;
    int pages = 0;
    Row row = Row::Section;
};
