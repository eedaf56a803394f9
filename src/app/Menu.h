#pragma once

#include "framework/MenuBar.h"
#include "framework/MenuItem.h"

// The application's menu bar, built once from its table: File, Edit, Section
// Tools, Utilities, Window and Help. It implements no command: the front
// window's and the application's handler tables answer the item names.

// The one menu bar, made on the first call.
MenuBar* Menu();
// The rows of the menu bar, menu by menu and item by item in menu order.
QList<MenuRow> menuBarRows();

// A new entry of a dynamic list, joining its group after the entries already
// there and taking the next free index. The creator sets its caption.
MenuItem* newRecentMenuItem();
MenuItem* newwindowMenuItem();

// One accessor per named item; nullptr when the bar holds no such item. The
// group accessors take the member's index (0 is a dynamic list's template).
MenuItem* FileNew();
MenuItem* FileOpen();
MenuItem* FileOpenRecent();
MenuItem* RecentMenuItem(int index);
MenuItem* FileOpenTemplate();
MenuItem* FileImport();
MenuItem* ImportFolder();
MenuItem* ImportFile();
MenuItem* filePreferences();
MenuItem* WindowShowScriptsPalette();
MenuItem* windowMenuItem(int index);
MenuItem* HelpCheckWebsiteforUpdates();
MenuItem* HelpEmailBugReport();
MenuItem* HelpGotoPVNWebsite();
MenuItem* HelpInstructions();
MenuItem* HelpVEZozideingManual();
MenuItem* HelpShowSupportFolder();
MenuItem* AppleAbout();
