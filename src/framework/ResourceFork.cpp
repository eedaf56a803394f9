#include "framework/ResourceFork.h"
