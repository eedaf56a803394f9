#pragma once

#include <QPointer>

class docWindow;

namespace GlobalsModule {

// The document window the statistics window counts and follows; the window
// sets it as it comes to the front, and it clears itself when the window goes.
inline QPointer<docWindow> gCurrentDoc;

} // namespace GlobalsModule
