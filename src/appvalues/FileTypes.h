#pragma once

#include "framework/FileType.h"

#include <QString>

// The program's file types, registered once at program start before the
// application object exists. Dialogs and drop targets name them by type name.
namespace FileTypes {

void _Initialize();

FileType qll();

} // namespace FileTypes
