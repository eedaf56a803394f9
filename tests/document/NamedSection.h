#pragma once

#include "document/TextClass.h"

#include <QString>

#include <memory>

// A section with the name and text and nothing else, as a test builds one.
inline std::shared_ptr<TextClass> section(const QString& name, const QString& text)
{
    auto s = std::make_shared<TextClass>();
    s->name = name;
    s->text = text;
    return s;
}
