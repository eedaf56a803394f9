#pragma once

#include "document/pSnippetClass.h"

#include <QList>

#include <memory>

// One page of the print page model: its laid-out lines from the top,
// 1-based (element 0 stays empty).
class pLineClass
{
public:
    QList<std::shared_ptr<pSnippetClass>> lines{nullptr};
};
