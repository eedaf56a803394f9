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
MenuItem* newbookmarkMenuItem();
MenuItem* newglossaryMenuItem();
MenuItem* newwindowMenuItem();

// One accessor per named item; nullptr when the bar holds no such item. The
// group accessors take the member's index (0 is a dynamic list's template).
MenuItem* FileNew();
MenuItem* FileOpen();
MenuItem* FileOpenRecent();
MenuItem* RecentMenuItem(int index);
MenuItem* FileOpenTemplate();
MenuItem* FileClose();
MenuItem* FileSave();
MenuItem* FileSaveAs();
MenuItem* FileRevert();
MenuItem* FileImport();
MenuItem* ImportFolder();
MenuItem* ImportFile();
MenuItem* FileExport();
MenuItem* ExportasText();
MenuItem* ExportasHTML();
MenuItem* filePreferences();
MenuItem* FileDocumentPreferences();
MenuItem* FilePageSetup();
MenuItem* FilePrint();
MenuItem* FilePrintAll();
MenuItem* FilePrintPreview();
MenuItem* EditUndo();
MenuItem* EditCut();
MenuItem* EditCopy();
MenuItem* EditCopySections();
MenuItem* EditPaste();
MenuItem* EditClear();
MenuItem* EditTwiddle();
MenuItem* EditSelectAll();
MenuItem* UtilitiesFind();
MenuItem* UtilitiesFindAgain();
MenuItem* AddSection();
MenuItem* RenameSection();
MenuItem* DuplicateSection();
MenuItem* UtilitiesMergeSections();
MenuItem* UtilitiesRearrangeSections();
MenuItem* RemoveSection();
MenuItem* UtilitiesOpenViewWindow();
MenuItem* InsertBookmark();
MenuItem* UtilitiesBookmarks();
MenuItem* bookmarkMenuItem(int index);
MenuItem* JumptoBookmark();
MenuItem* UtilitiesClear();
MenuItem* ClearSectionBookmarks();
MenuItem* ClearAllBookmarks();
MenuItem* UtilitiesRescan();
MenuItem* EditGlossary();
MenuItem* UtilitiesGlossaryItems();
MenuItem* glossaryMenuItem(int index);
MenuItem* UtilitiesInsert();
MenuItem* InsertTime();
MenuItem* InsertDate();
MenuItem* InsertPageBreak();
MenuItem* InsertCenterTag();
MenuItem* InsertLink();
MenuItem* InsertTableofContents();
MenuItem* UtilitiesConvert();
MenuItem* ConvertSmartQuotes();
MenuItem* ConvertDumbQuotes();
MenuItem* ConvertIndent();
MenuItem* ConvertUnindent();
MenuItem* ConvertFormParagraphs();
MenuItem* ConvertReturnstoDoubleReturns();
MenuItem* ConvertDoubleReturnstoReturn();
MenuItem* ConvertLineFeedstoReturns();
MenuItem* ConvertSpaceRuns();
MenuItem* ConvertRemoveEmailQuotes();
MenuItem* ConvertStripHTML();
MenuItem* ConvertStripLineFeeds();
MenuItem* UtilitiesCase();
MenuItem* CaseItem(int index);
MenuItem* UtilitiesParagraph();
MenuItem* ParagraphItem(int index);
MenuItem* UtilitiesInfo();
MenuItem* UtilitiesSpeakText();
MenuItem* UtilitiesLookupDefinition();
MenuItem* UtilitiesLookupSynonym();
MenuItem* WindowShowScriptsPalette();
MenuItem* windowMenuItem(int index);
MenuItem* HelpCheckWebsiteforUpdates();
MenuItem* HelpEmailBugReport();
MenuItem* HelpGotoPVNWebsite();
MenuItem* HelpInstructions();
MenuItem* HelpVEZozideingManual();
MenuItem* HelpShowSupportFolder();
MenuItem* AppleAbout();
