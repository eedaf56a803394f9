#include "document/TextClass.h"

#include "document/infoClass.h"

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
