#pragma once

#include <QMetaType>
#include <QString>

// A symbol found in the text: its offset counts from the start of its line while
// a line holds it, from the start of the text in every copy the control hands out.
class DocumentSymbol
{
public:
    DocumentSymbol() = default;
    DocumentSymbol(const QString& name, int offset, const QString& type)
        : Name(name), Offset(offset), Type(type)
    {
    }

    QString Name;
    int Offset = 0;
    QString Type;
};

Q_DECLARE_METATYPE(DocumentSymbol)
