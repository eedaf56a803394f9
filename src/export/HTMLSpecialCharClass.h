#pragma once

#include <QString>

// One row of the HTML character table: a character and the entity written
// in its place.
class HTMLSpecialCharClass
{
public:
    QString macChar;
    QString HTMLChar;
};
