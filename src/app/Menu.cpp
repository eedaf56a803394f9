/*
 * Describes the menus as one flat table of rows, builds the single menu bar from it on demand, and
 * finds items in that bar by name. Menu() alone builds the bar; the two functions that add an
 * entry to a dynamic list go through it, while the accessors only read MenuBar::current(). That
 * current bar is the state they all share, so before the first Menu() call an accessor answers
 * nullptr, whereas adding an entry builds the bar first. The item name ties a table row to its
 * accessor and to the group a new entry joins, so a renamed row needs the same change in every
 * place that spells it.
 */
#include "app/Menu.h"

#include <QCoreApplication>

namespace {

// Finds an item that has no index. The search passes the name alone, with no parent menu, so a
// name has to be distinct over the whole bar, not just within its own submenu, unless its rows
// form a numbered group.
MenuItem* lookupItem(const QString& name)
{
    // Reads current() and not Menu(), so a lookup never builds the bar as a side effect. A lookup
    // made while Menu() is still filling a new bar finds no current bar either, because
    // setCurrent() comes last there.
    MenuBar* bar = MenuBar::current();
    // A missing bar and a missing item both come back as nullptr, so the caller cannot tell from
    // the result which of the two it met and has to check the pointer before using it.
    return bar ? bar->Lookup(name) : nullptr;
}

// Finds one member of a group whose rows share a name and differ by index. For example, four rows
// are named CaseItem with indexes 0 to 3, and asking for CaseItem with index 2 picks the one
// captioned "&Wordcase".
MenuItem* lookupItem(const QString& name, int index)
{
    // The same rule as for a lookup without an index: no bar is made here, so a group is empty to
    // its callers until Menu() has run.
    MenuBar* bar = MenuBar::current();
    // The index is passed on as given, with no range check here. Callers that count through a
    // dynamic list should expect nullptr for a number that no entry holds.
    return bar ? bar->Lookup(name, index) : nullptr;
}

// Shared by both dynamic lists, the recent files and the open windows, so that their entries are
// made and set up the same way. The caller gets the new entry back and still has to give it a
// caption, and whatever else sets it apart from its neighbours.
MenuItem* installEntry(const QString& group, const QString& placeholder)
{
    // Goes through Menu(), unlike the lookups, so the bar exists even when this is the first use
    // of it. The group must be the name of a row in the table, and the placeholder repeats the
    // caption of that group's row with index 0; change the row and the argument together. The
    // result is used at once on the next line, so the group has to be present in the bar.
    MenuItem* entry = Menu()->InstallClone(group, placeholder);
    // Set on the entry as soon as it exists, before any caller sees it, so neither list has to
    // remember to do it and no entry is handed out with the setting still on.
    entry->setAutoEnable(false);
    return entry;
}

} // namespace

// Makes a new list on each call and returns it by value. Menu() reads it once, while building, so
// changing a returned list has no effect on a bar that already exists; a change to the menus at
// run time has to go through the bar or its items. Row order is menu order, and in this table a
// parent's row stands before the rows that name it.
QList<MenuRow> menuBarRows()
{
    // Each row gives, in this order, the parent's name, its own name, the caption, the shortcut
    // text, a flag, the index and the kind. An empty parent marks a top-level menu, such as
    // "&File". An index of -1 marks a single item; 0 and up number the members of a group, as
    // CaseItem and ParagraphItem do from 0 to 3. A group with only a 0 row, such as
    // RecentMenuItem, is a dynamic list whose entries are added while the program runs. The
    // caption "-" is a separator, which still has a name of its own.
    return {
        {QString(), QStringLiteral("UntitledMenu18"), QStringLiteral("&File"), QString(), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("FileNew"), QStringLiteral("&New..."),
         QStringLiteral("Cmd+N"), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("FileOpen"), QStringLiteral("&Open..."),
         QStringLiteral("Cmd+O"), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("FileOpenRecent"),
         QStringLiteral("Open &Recent"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("FileOpenRecent"), QStringLiteral("RecentMenuItem"),
         QStringLiteral("No Recent Items"), QString(), false, 0, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("FileOpenTemplate"),
         QStringLiteral("Open as &Template..."), QStringLiteral("Cmd+Shift+O"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("FileClose"), QStringLiteral("&Close"),
         QStringLiteral("Cmd+W"), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("FileSave"), QStringLiteral("&Save"),
         QStringLiteral("Cmd+S"), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("FileSaveAs"),
         QStringLiteral("Save &As..."), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("FileRevert"),
         QStringLiteral("Re&vert to Saved..."), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("UntitledMenu22"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("FileImport"), QStringLiteral("&Import"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("FileImport"), QStringLiteral("ImportFolder"), QStringLiteral("&Folder..."),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("FileImport"), QStringLiteral("ImportFile"), QStringLiteral("F&ile..."),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("FileExport"), QStringLiteral("E&xport"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("FileExport"), QStringLiteral("ExportasText"),
         QStringLiteral("as &Text..."), QStringLiteral("Cmd+E"), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("FileExport"), QStringLiteral("ExportasHTML"),
         QStringLiteral("as &HTML..."), QStringLiteral("Cmd+Shift+H"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("UntitledMenu21"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("filePreferences"),
         QStringLiteral("Pr&eferences..."), QStringLiteral("Cmd+,"), false, -1,
         MenuItem::Kind::Preferences},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("FileDocumentPreferences"),
         QStringLiteral("&Document Settings..."), QStringLiteral("Cmd+Shift+,"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("UntitledMenu20"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("FilePageSetup"),
         QStringLiteral("Page Set&up..."), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("FilePrint"),
         QStringLiteral("&Print Current Section..."), QStringLiteral("Cmd+P"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("FilePrintAll"),
         QStringLiteral("Print &Multiple Sections..."), QStringLiteral("Cmd+Shift+P"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("FilePrintPreview"),
         QStringLiteral("Print Previe&w..."), QStringLiteral("Cmd+Option+P"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("UntitledMenu19"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu18"), QStringLiteral("FileQuit"), QStringLiteral("&Quit"),
         QStringLiteral("Cmd+Q"), true, -1, MenuItem::Kind::Quit},
        {QString(), QStringLiteral("UntitledMenu13"), QStringLiteral("&Edit"), QString(), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu13"), QStringLiteral("EditUndo"), QStringLiteral("&Undo"),
         QStringLiteral("Cmd+Z"), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu13"), QStringLiteral("UntitledMenu17"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu13"), QStringLiteral("EditCut"), QStringLiteral("Cu&t"),
         QStringLiteral("Cmd+X"), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu13"), QStringLiteral("EditCopy"), QStringLiteral("&Copy"),
         QStringLiteral("Cmd+C"), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu13"), QStringLiteral("EditCopySections"),
         QStringLiteral("Copy &Sections..."), QStringLiteral("Cmd+Shift+Option+C"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu13"), QStringLiteral("EditPaste"), QStringLiteral("&Paste"),
         QStringLiteral("Cmd+V"), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu13"), QStringLiteral("EditClear"), QStringLiteral("C&lear"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu13"), QStringLiteral("UntitledMenu16"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu13"), QStringLiteral("EditTwiddle"),
         QStringLiteral("S&wap Characters (Twiddle)"), QStringLiteral("Cmd+Shift+`"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu13"), QStringLiteral("UntitledMenu15"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu13"), QStringLiteral("EditSelectAll"),
         QStringLiteral("Select &All"), QStringLiteral("Cmd+A"), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu13"), QStringLiteral("UntitledMenu14"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu13"), QStringLiteral("UtilitiesFind"), QStringLiteral("&Find"),
         QStringLiteral("Cmd+F"), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu13"), QStringLiteral("UtilitiesFindAgain"),
         QStringLiteral("Find A&gain"), QStringLiteral("Cmd+G"), false, -1, MenuItem::Kind::Plain},
        {QString(), QStringLiteral("UntitledMenu11"), QStringLiteral("&Section Tools"), QString(),
         false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu11"), QStringLiteral("AddSection"),
         QStringLiteral("&Add Section..."), QStringLiteral("Cmd+T"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu11"), QStringLiteral("RenameSection"),
         QStringLiteral("&Rename Section..."), QStringLiteral("Cmd+R"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu11"), QStringLiteral("DuplicateSection"),
         QStringLiteral("&Duplicate Section..."), QStringLiteral("Cmd+D"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu11"), QStringLiteral("UtilitiesMergeSections"),
         QStringLiteral("&Merge Sections..."), QStringLiteral("Cmd+Shift+M"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu11"), QStringLiteral("UtilitiesRearrangeSections"),
         QStringLiteral("Rearrange &Sections..."), QStringLiteral("Cmd+M"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu11"), QStringLiteral("RemoveSection"),
         QStringLiteral("Remo&ve Section..."), QStringLiteral("Cmd+Shift+R"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu11"), QStringLiteral("UntitledMenu12"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu11"), QStringLiteral("UtilitiesOpenViewWindow"),
         QStringLiteral("&Open Section as View Window"), QStringLiteral("Cmd+Option+O"), false, -1,
         MenuItem::Kind::Plain},
        {QString(), QStringLiteral("Utilities"), QStringLiteral("&Utilities"), QString(), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("InsertBookmark"),
         QStringLiteral("Insert &Bookmark..."), QStringLiteral("Cmd+Shift+B"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UtilitiesBookmarks"),
         QStringLiteral("Boo&kmarks"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesBookmarks"), QStringLiteral("bookmarkMenuItem"),
         QStringLiteral("No bookmarks"), QString(), false, 0, MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("JumptoBookmark"),
         QStringLiteral("&Jump to Next Bookmark"), QStringLiteral("Cmd+J"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UtilitiesClear"),
         QStringLiteral("C&lear Bookmarks"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesClear"), QStringLiteral("ClearSectionBookmarks"),
         QStringLiteral("Clear &Section Bookmarks"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesClear"), QStringLiteral("ClearAllBookmarks"),
         QStringLiteral("Clear &All Bookmarks"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UtilitiesRescan"),
         QStringLiteral("Resca&n for Bookmarks"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UntitledMenu10"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("EditGlossary"),
         QStringLiteral("&Edit Glossary Items..."), QStringLiteral("Cmd+Shift+G"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UtilitiesGlossaryItems"),
         QStringLiteral("&Glossary Items"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesGlossaryItems"), QStringLiteral("glossaryMenuItem"),
         QStringLiteral("No glossary items"), QString(), false, 0, MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UntitledMenu9"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UtilitiesInsert"), QStringLiteral("&Insert"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesInsert"), QStringLiteral("InsertTime"), QStringLiteral("&Time"),
         QStringLiteral("Cmd+Shift+T"), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesInsert"), QStringLiteral("InsertDate"), QStringLiteral("&Date"),
         QStringLiteral("Cmd+Shift+D"), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesInsert"), QStringLiteral("InsertPageBreak"),
         QStringLiteral("Page &Break"), QStringLiteral("Cmd+Option+N"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesInsert"), QStringLiteral("InsertCenterTag"),
         QStringLiteral("&Center Tag"), QStringLiteral("Cmd+Option+C"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesInsert"), QStringLiteral("UntitledMenu8"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesInsert"), QStringLiteral("InsertLink"),
         QStringLiteral("&Section/Link Tag..."), QStringLiteral("Cmd+L"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesInsert"), QStringLiteral("UntitledMenu7"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesInsert"), QStringLiteral("InsertTableofContents"),
         QStringLiteral("Table of C&ontents"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UtilitiesMarkasHTML"),
         QStringLiteral("&Mark as HTML"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UtilitiesConvert"),
         QStringLiteral("&Convert"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesConvert"), QStringLiteral("ConvertSmartQuotes"),
         QStringLiteral("&Straight to Curly Quote"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesConvert"), QStringLiteral("ConvertDumbQuotes"),
         QStringLiteral("C&urly to Straight Quotes"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesConvert"), QStringLiteral("UntitledMenu6"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesConvert"), QStringLiteral("ConvertIndent"),
         QStringLiteral("&Indent"), QStringLiteral("Cmd+]"), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesConvert"), QStringLiteral("ConvertUnindent"),
         QStringLiteral("U&nindent"), QStringLiteral("Cmd+["), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesConvert"), QStringLiteral("UntitledMenu5"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesConvert"), QStringLiteral("ConvertFormParagraphs"),
         QStringLiteral("&Form Paragraphs"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesConvert"), QStringLiteral("ConvertReturnstoDoubleReturns"),
         QStringLiteral("&Returns to Double Returns"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesConvert"), QStringLiteral("ConvertDoubleReturnstoReturn"),
         QStringLiteral("&Double Returns to Return"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesConvert"), QStringLiteral("ConvertLineFeedstoReturns"),
         QStringLiteral("&Line Feeds to Returns"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesConvert"), QStringLiteral("ConvertSpaceRuns"),
         QStringLiteral("S&pace Runs to Single Space"), QString(), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesConvert"), QStringLiteral("ConvertRemoveEmailQuotes"),
         QStringLiteral("Remove &Email Quotes"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesConvert"), QStringLiteral("ConvertStripHTML"),
         QStringLiteral("Strip &HTML"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesConvert"), QStringLiteral("ConvertStripLineFeeds"),
         QStringLiteral("S&trip Line Feeds"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UtilitiesCase"), QStringLiteral("C&ase"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesCase"), QStringLiteral("CaseItem"), QStringLiteral("&Uppercase"),
         QString(), false, 0, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesCase"), QStringLiteral("CaseItem"), QStringLiteral("&Lowercase"),
         QString(), false, 1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesCase"), QStringLiteral("CaseItem"), QStringLiteral("&Wordcase"),
         QString(), false, 2, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesCase"), QStringLiteral("CaseItem"),
         QStringLiteral("&Sentencecase"), QString(), false, 3, MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UtilitiesParagraph"),
         QStringLiteral("&Paragraph"), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesParagraph"), QStringLiteral("ParagraphItem"),
         QStringLiteral("&Bullet"), QString(), false, 0, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesParagraph"), QStringLiteral("ParagraphItem"),
         QStringLiteral("&Number"), QString(), false, 1, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesParagraph"), QStringLiteral("ParagraphItem"),
         QStringLiteral("&Sort"), QString(), false, 2, MenuItem::Kind::Plain},
        {QStringLiteral("UtilitiesParagraph"), QStringLiteral("ParagraphItem"),
         QStringLiteral("&Reverse Sort"), QString(), false, 3, MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UntitledMenu4"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UtilitiesInfo"),
         QStringLiteral("In&fo (Statistics)..."), QStringLiteral("Cmd+Shift+I"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("CheckSpelling"),
         QStringLiteral("Check &Spelling..."), QStringLiteral("Cmd+Shift+L"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UtilitiesSpeakText"),
         QStringLiteral("Speak &Text"), QStringLiteral("Cmd+K"), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UntitledMenu3"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UtilitiesLookupDefinition"),
         QStringLiteral("Lookup &Definition on the Internet"), QString(), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("Utilities"), QStringLiteral("UtilitiesLookupSynonym"),
         QStringLiteral("Lookup S&ynonyms on the Internet"), QString(), false, -1,
         MenuItem::Kind::Plain},
        {QString(), QStringLiteral("UntitledMenu2"), QStringLiteral("&Window"), QString(), false,
         -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu2"), QStringLiteral("WindowShowScriptsPalette"),
         QStringLiteral("Show &Scripts Palette"), QString(), true, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu2"), QStringLiteral("UntitledSeparator"), QStringLiteral("-"),
         QString(), true, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu2"), QStringLiteral("windowMenuItem"),
         QStringLiteral("No Windows Open"), QString(), false, 0, MenuItem::Kind::Plain},
        {QString(), QStringLiteral("UntitledMenu0"), QStringLiteral("&Help"), QString(), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu0"), QStringLiteral("HelpCheckWebsiteforUpdates"),
         QStringLiteral("Check for &Updates..."), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu0"), QStringLiteral("HelpEmailBugReport"),
         QStringLiteral("&Email Bug Report..."), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu0"), QStringLiteral("HelpGotoPVNWebsite"),
         QStringLiteral("&Go to PVN Website..."), QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu0"), QStringLiteral("UntitledMenu1"), QStringLiteral("-"),
         QString(), false, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu0"), QStringLiteral("HelpInstructions"),
         QStringLiteral("Quillet Light &Manual..."), QStringLiteral("Cmd+?"), false, -1,
         MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu0"), QStringLiteral("HelpVEZozideingManual"),
         QStringLiteral("&VEZozideing Manual..."), QString(), true, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu0"), QStringLiteral("HelpShowSupportFolder"),
         QStringLiteral("Show Support &Folder"), QString(), true, -1, MenuItem::Kind::Plain},
        {QStringLiteral("UntitledMenu0"), QStringLiteral("AppleAbout"),
         QStringLiteral("&About Quillet Light..."), QString(), true, -1, MenuItem::Kind::About},
    };
}

// Builds the bar whenever none is current and otherwise hands back the one there is, so callers
// may use it freely without asking who came first. The table must keep a row named
// HelpInstructions, because its item is looked up and given a second key during the build with no
// check for nullptr. There is no locking, so the first call belongs on the thread that runs the
// user interface.
MenuBar* Menu()
{
    // The test is on the shared current bar, not on a flag kept here, so a bar that was made
    // current by other means is used as it is and the table is not read.
    if (!MenuBar::current()) {
        // The bar is given the application object as its parent, so the QApplication has to exist
        // before the first call; qApp is null until then.
        auto* bar = new MenuBar(qApp);
        // Has to come before the lookup of HelpInstructions below, which finds nothing in a bar
        // with no rows. That lookup asks the local bar directly, since the HelpInstructions()
        // accessor would read current(), which is still unset at this point.
        bar->build(menuBarRows());
        // Help also answers the key other Linux programs give it.
        bar->Lookup(QStringLiteral("HelpInstructions"))->addShortcutText(QStringLiteral("F1"));
        // Published only once the rows and the extra key are in place, so nothing that reads
        // current() can meet a half-built bar.
        MenuBar::setCurrent(bar);
    }
    // Read back from current() so that the call that builds the bar and the later ones give their
    // answer by the same path.
    return MenuBar::current();
}

// The group name here is also the one RecentMenuItem() looks up, which is how an added entry is
// found again by its index. With only the table's placeholder present at index 0, the first entry
// takes index 1.
MenuItem* newRecentMenuItem()
{
    // The second text is the caption of the RecentMenuItem row, letter for letter; it is not the
    // caption the new entry should end up with.
    return installEntry(QStringLiteral("RecentMenuItem"), QStringLiteral("No Recent Items"));
}

// Works as newRecentMenuItem() does, but for the Window menu. The windowMenuItem group is the last
// thing in that menu's rows, below the scripts palette item and a separator, so its entries follow
// those fixed items.
MenuItem* newwindowMenuItem()
{
    // Matches the windowMenuItem row in both name and caption. The two groups number their entries
    // separately, so index 1 can be in use in each of them at once.
    return installEntry(QStringLiteral("windowMenuItem"), QStringLiteral("No Windows Open"));
}

// Like the accessors after it, this looks the item up afresh on every call and keeps no pointer,
// so it gives the right answer both before and after the bar is built.
MenuItem* FileNew()
{
    return lookupItem(QStringLiteral("FileNew"));
}

// The key is the item name in the row, not its caption: rewording "&Open..." leaves this working,
// while renaming the row turns the result into nullptr with no error at compile time.
MenuItem* FileOpen()
{
    return lookupItem(QStringLiteral("FileOpen"));
}

// This is the submenu's own item, the parent named by the RecentMenuItem row. Use it for the
// submenu as a whole, and RecentMenuItem() for one entry inside it.
MenuItem* FileOpenRecent()
{
    return lookupItem(QStringLiteral("FileOpenRecent"));
}

// Index 0 is the "No Recent Items" placeholder and not a file, so code that walks the recent files
// starts at 1.
MenuItem* RecentMenuItem(int index)
{
    return lookupItem(QStringLiteral("RecentMenuItem"), index);
}

MenuItem* FileOpenTemplate()
{
    return lookupItem(QStringLiteral("FileOpenTemplate"));
}

// The parent of the ImportFolder and ImportFile rows; it opens a submenu and so has no shortcut
// text in the table.
MenuItem* FileImport()
{
    return lookupItem(QStringLiteral("FileImport"));
}

// The item sits one level down, below FileImport, but is found straight from the bar without going
// through its parent.
MenuItem* ImportFolder()
{
    return lookupItem(QStringLiteral("ImportFolder"));
}

MenuItem* ImportFile()
{
    return lookupItem(QStringLiteral("ImportFile"));
}

// The name starts with a small letter in the table as well, and the two spellings have to stay
// alike. Its row is one of the three whose kind is not Plain, with those of FileQuit and
// AppleAbout.
MenuItem* filePreferences()
{
    return lookupItem(QStringLiteral("filePreferences"));
}

// A fixed item that shares the Window menu with the dynamic window list but is not part of that
// group, so windowMenuItem() does not return it for any index.
MenuItem* WindowShowScriptsPalette()
{
    return lookupItem(QStringLiteral("WindowShowScriptsPalette"));
}

// Index 0 is the "No Windows Open" placeholder; entries made by newwindowMenuItem() come after it.
// An index is therefore one more than a window's place in a list counted from 0, as long as the
// entries were added in that order with no gaps.
MenuItem* windowMenuItem(int index)
{
    return lookupItem(QStringLiteral("windowMenuItem"), index);
}

MenuItem* HelpCheckWebsiteforUpdates()
{
    return lookupItem(QStringLiteral("HelpCheckWebsiteforUpdates"));
}

MenuItem* HelpEmailBugReport()
{
    return lookupItem(QStringLiteral("HelpEmailBugReport"));
}

MenuItem* HelpGotoPVNWebsite()
{
    return lookupItem(QStringLiteral("HelpGotoPVNWebsite"));
}

// Answers to two keys: "Cmd+?" comes from its row, and F1 is added by Menu() after the build.
// Changing the shortcut in the table therefore leaves F1 as it is.
MenuItem* HelpInstructions()
{
    return lookupItem(QStringLiteral("HelpInstructions"));
}

MenuItem* HelpVEZozideingManual()
{
    return lookupItem(QStringLiteral("HelpVEZozideingManual"));
}

MenuItem* HelpShowSupportFolder()
{
    return lookupItem(QStringLiteral("HelpShowSupportFolder"));
}

// Despite the prefix of its name, the table places this item last in the Help menu. Its row has
// the kind About, so code that treats that kind specially is dealing with this item.
MenuItem* AppleAbout()
{
    return lookupItem(QStringLiteral("AppleAbout"));
}
