#pragma once

#include "document/pSnippetClass.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class StyledText;

// The hand-over area between the print commands, the application shell and
// the print engine.
namespace PrintGlobals {

// The plain text to print, CR line ends, with section and page-break markers.
inline QString gTheText;
// The same text with its style runs; absent until a print command sets it.
inline std::shared_ptr<StyledText> gTheStyledText;
// Line spacing factor of printed lines.
inline double gTheLeading = 1.2;
// The application's default header (0) and footer (1), as the preferences keep them.
inline QList<std::shared_ptr<pSnippetClass>> gHeadFoot{nullptr, nullptr};
// The header (0) and footer (1) that printing draws.
inline QList<std::shared_ptr<pSnippetClass>> gPrintHeadFoot{nullptr, nullptr};

} // namespace PrintGlobals
