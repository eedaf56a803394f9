#pragma once

#include "framework/MenuItem.h"
#include <QPointer>
#include <QWidget>

// One entry of the Window menu's list: the entry's menu item and the window
// it stands for (a document window or a section view window).
class windowItemClass
{
public:
    QPointer<MenuItem> theWindowMenuItem;
    QPointer<QWidget> theWindowRef;
};
