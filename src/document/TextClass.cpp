/*
 * Turns TABs in section names into blanks, and copies a section record field by field so that the
 * copy can change without touching its source.
 */
#include "document/TextClass.h"

#include "document/infoClass.h"

QString TextClass::validName(const QString& name)
{
    return QString(name).replace(QChar('\t'), QChar(' '));
}

std::shared_ptr<TextClass> TextClass::duplicate() const
{
    auto copy = std::make_shared<TextClass>();
    copy->bgColor = bgColor;
    copy->name = name;
    copy->scrollPosition = scrollPosition;
    copy->selLength = selLength;
    copy->selStart = selStart;
    copy->text = text;
    copy->info = info ? info->duplicate() : std::make_shared<infoClass>();
    return copy;
}
