#pragma once

#include <QList>

class docWindow;

// The open document windows, front to back in the program's own window order
// (activation), hidden ones (being filled) left out.
QList<docWindow*> documentWindowsFrontToBack();
