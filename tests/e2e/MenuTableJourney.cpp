// Every item of every menu, in three states of the program: enabled exactly
// where its command applies, never without a handler behind it, and reached
// by an Alt letter that no other item of its menu uses.
#include "E2E.h"

#include "framework/AppWindow.h"
#include "framework/EditField.h"
#include "framework/MenuBar.h"
#include "framework/MenuTarget.h"
#include "framework/Mnemonics.h"
#include "scripteditor/ScriptWindow.h"
#include "scripteditor/scriptPalette.h"
#include "window/EditWindow.h"
#include "window/docWindow.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

using Names = QSet<QString>;

// Names as the items carry them, not their captions. This set is part of each expected state and
// is the whole of it when no document window is open. Items that share a name count once, and the
// parents of submenus are listed along with their items.
const Names application{"FileNew",
                        "FileOpen",
                        "FileOpenRecent",
                        "RecentMenuItem",
                        "FileOpenTemplate",
                        "FileImport",
                        "ImportFolder",
                        "ImportFile",
                        "filePreferences",
                        "FileQuit",
                        "WindowShowScriptsPalette",
                        "HelpCheckWebsiteforUpdates",
                        "HelpEmailBugReport",
                        "HelpGotoPVNWebsite",
                        "HelpInstructions",
                        "HelpVEZozideingManual",
                        "HelpShowSupportFolder",
                        "AppleAbout"};

// A document window in front, whatever its state; the caret at the start of
// the text also offers the two tags that must start a line.
const Names anyDocument{"windowMenuItem",
                        "FileClose",
                        "FileSaveAs",
                        "FileDocumentPreferences",
                        "FilePageSetup",
                        "FilePrintPreview",
                        "AddSection",
                        "InsertBookmark",
                        "JumptoBookmark",
                        "UtilitiesRescan",
                        "EditGlossary",
                        "UtilitiesInsert",
                        "InsertTime",
                        "InsertDate",
                        "UtilitiesInfo",
                        "CheckSpelling",
                        "InsertTableofContents",
                        "InsertPageBreak",
                        "InsertCenterTag"};

// The one empty section of a blank document, shown in the pane.
const Names emptySection{
    "RenameSection",       "DuplicateSection",   "UtilitiesOpenViewWindow", "FilePrint",
    "UtilitiesMarkasHTML", "UtilitiesBookmarks", "UtilitiesGlossaryItems"};

// A selected section of a two-section document with text, nothing selected;
// selecting the section took an undo snapshot.
const Names selectedSectionWithText{"EditUndo",
                                    "RenameSection",
                                    "DuplicateSection",
                                    "UtilitiesOpenViewWindow",
                                    "FilePrint",
                                    "FilePrintAll",
                                    "EditCopySections",
                                    "UtilitiesMergeSections",
                                    "UtilitiesRearrangeSections",
                                    "RemoveSection",
                                    "FileExport",
                                    "ExportasHTML",
                                    "UtilitiesMarkasHTML",
                                    "ExportasText",
                                    "EditTwiddle",
                                    "EditSelectAll",
                                    "UtilitiesFind",
                                    "UtilitiesBookmarks",
                                    "UtilitiesGlossaryItems",
                                    "InsertLink",
                                    "UtilitiesConvert",
                                    "ConvertSmartQuotes",
                                    "ConvertDumbQuotes",
                                    "ConvertIndent",
                                    "ConvertUnindent",
                                    "ConvertSpaceRuns",
                                    "ConvertRemoveEmailQuotes",
                                    "ConvertStripHTML",
                                    "ConvertFormParagraphs",
                                    "ConvertReturnstoDoubleReturns",
                                    "ConvertDoubleReturnstoReturn",
                                    "UtilitiesSpeakText"};

// What one pass over a menu bar finds. It is handed down by reference through all submenus and
// judged only at the end, so one failure message can list everything of its kind.
struct Walk
{
    // Item names, for comparing with the sets above; the lists below hold menu paths or captions,
    // for a person to read.
    Names enabled;
    // Only enabled items without a submenu can land here.
    QStringList withoutHandler;
    QStringList captionedSeparators; // a caption shows beside the line
    QStringList withoutMnemonic;
    QStringList sharedMnemonic;
};

// A menu longer than the alphabet (the installed fonts) cannot give every
// item a letter of its own; its letters are still unique.
void checkMnemonics(const QList<QAction*>& actions, const QString& path, Walk& result)
{
    // Separators and hidden items are dropped before counting, since they need no letter. Disabled
    // items stay in: their letters must be unique too.
    QList<QAction*> items;
    std::copy_if(actions.cbegin(), actions.cend(), std::back_inserter(items),
                 [](QAction* action) { return !action->isSeparator() && action->isVisible(); });
    // With 27 items at least one must go without a letter, so a missing one is reported only up to
    // 26.
    const bool everyOne = items.size() <= 26;
    // Maps each letter to the first item that uses it, so a clash can name both. If "Open" and
    // "Options" both mark O, the second is reported together with the first. The map lives for one
    // call, so different menus may use the same letter.
    QHash<QChar, QString> seen;
    for (QAction* action : std::as_const(items)) {
        const QString where = path + QStringLiteral(" > ") + Mnemonics::plain(action->text());
        const QChar letter = Mnemonics::marked(action->text());
        if (letter.isNull() && everyOne)
            result.withoutMnemonic << where;
        else if (letter.isNull())
            continue;
        else if (seen.contains(letter))
            result.sharedMnemonic << where + QStringLiteral(" and ") + seen[letter];
        else
            seen.insert(letter, Mnemonics::plain(action->text()));
    }
}

// Tells whether choosing the item would reach a handler. The four standard edit commands count as
// answered without a search; for the others, one willing target among those of the current menu
// bar is enough.
bool answered(const MenuItem& item)
{
    static const Names standardEdits{"EditCut", "EditCopy", "EditPaste", "EditClear"};
    if (standardEdits.contains(item.Name()))
        return true;
    // Asked for at each call, because the targets belong to the menu bar that is current at that
    // moment.
    const QList<MenuTarget*> targets = MenuBar::current()->targets();
    return std::any_of(targets.cbegin(), targets.cend(),
                       [&item](MenuTarget* t) { return t->HasMenuHandler(item.Name()); });
}

// Opens every menu and submenu of the front window's bar as a user would.
void walk(QMenu* menu, const QString& path, Walk& result)
{
    // Has to come before the actions are read: work that a menu does on opening, such as enabling
    // or filling in its items, hangs on this signal, and without it the walk would see an outdated
    // state.
    emit menu->aboutToShow();
    checkMnemonics(menu->actions(), path, result);
    for (QAction* action : menu->actions()) {
        // Null for an action that is not a MenuItem. Such actions take part in the letter check
        // above but are otherwise passed over.
        auto* item = qobject_cast<MenuItem*>(action);
        // Tested ahead of the filter below, which drops separators.
        if (item && item->isSeparator() && !item->text().isEmpty())
            result.captionedSeparators << path;
        // A disabled or hidden parent ends the walk here, so nothing in its submenu is counted as
        // enabled or has its letters checked.
        if (!item || item->isSeparator() || !item->isVisible() || !item->isEnabled())
            continue;
        const QString where = path + QStringLiteral(" > ") + item->Caption();
        result.enabled << item->Name();
        // A parent opens its submenu and needs no handler; only items at the end of a path do.
        if (item->menu())
            walk(item->menu(), where, result);
        else if (!answered(*item))
            result.withoutHandler << where;
    }
}

// Reads whatever window is in front at the call, so callers first wait for the window they mean.
Walk walkMenuBar()
{
    Walk result;
    QMenuBar* bar = E2E::frontWindow()->findChild<QMenuBar*>();
    // The titles on the bar are checked like the items of a menu, as their letters share one row.
    checkMnemonics(bar->actions(), QStringLiteral("menu bar"), result);
    // Each entry of the bar is taken to have a menu; one without would pass null to walk().
    for (QAction* menu : bar->actions())
        walk(menu->menu(), Mnemonics::plain(menu->text()), result);
    return result;
}

// A failing check returns from this helper only. The failure is recorded, but the calling function
// carries on with its next line.
void compareMnemonics(const Walk& walked)
{
    QVERIFY2(walked.withoutMnemonic.isEmpty(), qPrintable(walked.withoutMnemonic.join(", ")));
    QVERIFY2(walked.sharedMnemonic.isEmpty(), qPrintable(walked.sharedMnemonic.join(", ")));
}

// Checks both directions, so an item enabled by mistake and one wrongly unavailable both fail.
// With A and B enabled and B and C expected, the messages are "enabled: A" and "disabled: C".
void compare(const Walk& walked, const Names& expected)
{
    compareMnemonics(walked);
    QVERIFY2(walked.withoutHandler.isEmpty(), qPrintable(walked.withoutHandler.join(", ")));
    QVERIFY2(walked.captionedSeparators.isEmpty(),
             qPrintable(walked.captionedSeparators.join(", ")));
    const QStringList extra = QStringList((walked.enabled - expected).values());
    // An item that is hidden or absent from the menus also ends up here, not just a disabled one.
    const QStringList missing = QStringList((expected - walked.enabled).values());
    QVERIFY2(extra.isEmpty(), qPrintable("enabled: " + extra.join(", ")));
    QVERIFY2(missing.isEmpty(), qPrintable("disabled: " + missing.join(", ")));
}

} // namespace

// The journeys go from one program state to the next and depend on their order: the blank document
// of the start, then Story.qll opened, then the other kinds of window opened from it, and at last
// every document closed.
class MenuTableJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {}; }

private slots:
    void init() { E2E::answers() = {}; }

    void blankDocumentShowingItsSection()
    {
        // The window may not be up yet when the first test function starts. An empty path tells
        // the blank document from one opened from a file.
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document.isEmpty());
        compare(walkMenuBar(), application + anyDocument + emptySection);
    }

    void documentWithASectionSelected()
    {
        // The answer for the file dialog must be waiting before the command that asks for it.
        E2E::answers().openFiles << E2E::homeCopy(QStringLiteral("Story.qll"));
        QVERIFY(E2E::choose({"File", "Open..."}));
        // Waits for the new window to be in front; walking earlier would read the menus of the
        // blank document.
        QTRY_COMPARE(E2E::title(E2E::frontWindow()), QStringLiteral("Story.qll"));
        QVERIFY(E2E::clickSection(E2E::frontDocument(), QStringLiteral("Opening")));
        // Meets the condition noted at anyDocument: the tags that must start a line are offered
        // only with the caret at such a place.
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Home")));
        compare(walkMenuBar(), application + anyDocument + selectedSectionWithText);
    }

    // The view window and the script editor carry menu bars of their own
    // windows; their items have Alt letters as well.
    void viewAndScriptWindows()
    {
        QVERIFY(E2E::clickSection(E2E::frontDocument(), QStringLiteral("Opening")));
        QVERIFY(E2E::choose({"Section Tools", "Open Section as View Window"}));
        // Until the view window is in front, the walk would check the document window's bar a
        // second time.
        QTRY_VERIFY(qobject_cast<EditWindow*>(E2E::frontWindow()));
        // Only the letters are compared, as the sets above describe other windows than these.
        compareMnemonics(walkMenuBar());
        QVERIFY(E2E::choose({"File", "Close"}));

        QTRY_VERIFY(E2E::frontDocument());
        QVERIFY(E2E::choose({"Window", "Show Script Palette"}));
        QTRY_VERIFY(scriptPalette::exists() && scriptPalette::instance()->isVisible());
        E2E::click(scriptPalette::instance()->tinyButton[0]);
        ScriptWindow* script = nullptr;
        // The assignment is part of the polled condition, so the pointer is fetched anew at each
        // try and is valid once the wait succeeds.
        QTRY_VERIFY((script = qobject_cast<ScriptWindow*>(E2E::frontWindow())));
        compareMnemonics(walkMenuBar());
        // Closed before the next command, which is chosen from the Window menu of the document
        // window. The caption there now reads "Hide", as the palette is showing.
        script->close();
        QVERIFY(E2E::choose({"Window", "Hide Script Palette"}));
    }

    void noDocumentWindow()
    {
        // Each pass closes the document in front. A command that cannot be chosen fails the check
        // and leaves the function, so the loop does not go on without progress.
        while (E2E::frontDocument())
            QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_VERIFY(qobject_cast<AppWindow*>(E2E::frontWindow()));
        compare(walkMenuBar(), application);

        // A window of its own, saying what to do, with room for its line.
        QWidget* window = E2E::frontWindow();
        QCOMPARE(E2E::title(window), QStringLiteral("Quillet Light"));
        auto* line = window->findChild<QLabel*>();
        QVERIFY(line && line->isVisible());
        for (const char* command : {"File > New", "File > Open", "File > Open Recent"})
            QVERIFY2(line->text().contains(QLatin1String(command)), qPrintable(line->text()));
        // A label smaller than its size hint would cut off its text even though text() returns all
        // of it.
        QVERIFY(line->width() >= line->sizeHint().width());
        QVERIFY(line->height() >= line->sizeHint().height());
    }
};

QUILLET_E2E_MAIN(MenuTableJourney)
#include "MenuTableJourney.moc"
