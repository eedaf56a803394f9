#pragma once

#include <QColor>
#include <QString>

#include <memory>

class infoClass;
class StyledText;

// One section of a document: its name, plain text, the pane's selection and
// scroll position as last stored, its counts and its colour chip.
class TextClass
{
public:
    QString name;
    QString text;
    int selStart = 0;
    int selLength = 0;
    std::shared_ptr<infoClass> info;
    int scrollPosition = 0;  // first visible line; 0 = none remembered
    QColor bgColor{0, 0, 0}; // black = no colour
    std::shared_ptr<StyledText> stext;

    // A copy with its own counts record (an empty one when the source has none)
    // and no styled copy.
    std::shared_ptr<TextClass> duplicate() const;

    // A name as a section keeps it: a TAB becomes a blank, since names travel
    // joined by TABs (section ranges, the rearranged order, dialog answers).
    static QString validName(const QString& name);
};
