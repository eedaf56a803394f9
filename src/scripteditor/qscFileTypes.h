#pragma once

#include "framework/FileType.h"

// The file types of script files, offered by the Open Script dialog.
namespace qscFileTypes {

inline FileType Text;

// Builds and registers the types; called once by the application's
// file-type registration, before any script window exists.
void _Initialize();
// The filter of the script editor's file choosers.
QString chooserFilter();

} // namespace qscFileTypes
