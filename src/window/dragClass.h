#pragma once

#include <QPointer>

class docWindow;

// The source of a pending section drag or pane selection: a window and the
// 1-based number of its section. theItem is never reset.
class dragClass
{
public:
    QPointer<docWindow> theDoc;
    int theItem = 0;
};
