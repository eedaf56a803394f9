#pragma once

#include <QString>

// One glossary entry: the abbreviation typed and what it expands to.
class glossaryObjectClass
{
public:
    QString name;
    QString text;
};
