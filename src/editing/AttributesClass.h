#pragma once

#include <QColor>
#include <QString>

// The text attributes last copied by Copy Attributes.
class AttributesClass
{
public:
    QColor textColor{Qt::black};
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString textfont;
    int textsize = 0;
};
