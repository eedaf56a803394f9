#pragma once

// Moved below the application; this name stays for the files that still use it.
#include "appvalues/gorvLibrary.h"
