#pragma once

#include <QString>

// Settings of the script editor shared by every script window and kept in
// the preferences file.
namespace scriptModule {

inline bool alternateLineHighlight = false;
inline bool currentLineHighlight = false;
inline bool showInvisibles = false;
inline QString fontName;
inline int fontSize = 0;

} // namespace scriptModule
