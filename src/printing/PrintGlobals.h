#pragma once

#include "printing/pSnippetClass.h"

#include <QList>

#include <memory>

// The hand-over area between the print commands, the application shell and
// the print engine.
namespace PrintGlobals {

// Line spacing factor of printed lines.
inline double gTheLeading = 1.2;
// The application's default header (0) and footer (1), as the preferences keep them.
inline QList<std::shared_ptr<pSnippetClass>> gHeadFoot{nullptr, nullptr};
// The header (0) and footer (1) that printing draws.
inline QList<std::shared_ptr<pSnippetClass>> gPrintHeadFoot{nullptr, nullptr};

} // namespace PrintGlobals
