#pragma once

#include <QList>
#include <QString>

class docWindow;

// The open document windows, front to back in the program's own window order
// (activation), hidden ones (being filled) left out.
QList<docWindow*> documentWindowsFrontToBack();
// Whether an open document window, other than the one excepted, shows the
// document of that file.
bool showsDocument(const QString& file, const docWindow* except = nullptr);
