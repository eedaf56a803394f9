#include "document/infoClass.h"

std::shared_ptr<infoClass> infoClass::duplicate() const
{
    // Every field is a value (dates included), so the copy shares nothing.
    return std::make_shared<infoClass>(*this);
}
