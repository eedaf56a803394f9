#pragma once

#include <QString>

// One line of a directive file: its key (lower case; "!" marks a preserved
// line) and its value.
class directiveClass
{
public:
    QString name;
    QString text;
};
