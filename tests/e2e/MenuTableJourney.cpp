// Every item of every menu, in three states of the program: enabled exactly
// where its command applies, and never without a handler behind it.
#include "E2E.h"

#include "document/docWindow.h"
#include "framework/AppWindow.h"
#include "framework/EditField.h"
#include "framework/MenuBar.h"
#include "framework/MenuTarget.h"

#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

namespace {

using Names = QSet<QString>;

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

struct Walk
{
    Names enabled;
    QStringList withoutHandler;
    QStringList captionedSeparators; // a caption shows beside the line
};

bool answered(const MenuItem& item)
{
    static const Names standardEdits{"EditCut", "EditCopy", "EditPaste", "EditClear"};
    if (standardEdits.contains(item.Name()))
        return true;
    const QList<MenuTarget*> targets = MenuBar::current()->targets();
    return std::any_of(targets.cbegin(), targets.cend(),
                       [&item](MenuTarget* t) { return t->HasMenuHandler(item.Name()); });
}

// Opens every menu and submenu of the front window's bar as a user would.
void walk(QMenu* menu, const QString& path, Walk& result)
{
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        auto* item = qobject_cast<MenuItem*>(action);
        if (item && item->isSeparator() && !item->text().isEmpty())
            result.captionedSeparators << path;
        if (!item || item->isSeparator() || !item->isVisible() || !item->isEnabled())
            continue;
        const QString where = path + QStringLiteral(" > ") + item->text();
        result.enabled << item->Name();
        if (item->menu())
            walk(item->menu(), where, result);
        else if (!answered(*item))
            result.withoutHandler << where;
    }
}

Walk walkMenuBar()
{
    Walk result;
    QMenuBar* bar = E2E::frontWindow()->findChild<QMenuBar*>();
    for (QAction* menu : bar->actions())
        walk(menu->menu(), menu->text(), result);
    return result;
}

void compare(const Walk& walked, const Names& expected)
{
    QVERIFY2(walked.withoutHandler.isEmpty(), qPrintable(walked.withoutHandler.join(", ")));
    QVERIFY2(walked.captionedSeparators.isEmpty(),
             qPrintable(walked.captionedSeparators.join(", ")));
    const QStringList extra = QStringList((walked.enabled - expected).values());
    const QStringList missing = QStringList((expected - walked.enabled).values());
    QVERIFY2(extra.isEmpty(), qPrintable("enabled: " + extra.join(", ")));
    QVERIFY2(missing.isEmpty(), qPrintable("disabled: " + missing.join(", ")));
}

} // namespace

class MenuTableJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {}; }

private slots:
    void init() { E2E::answers() = {}; }

    void blankDocumentShowingItsSection()
    {
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document.isEmpty());
        compare(walkMenuBar(), application + anyDocument + emptySection);
    }

    void documentWithASectionSelected()
    {
        E2E::answers().openFiles << E2E::homeCopy(QStringLiteral("Story.qll"));
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_COMPARE(E2E::title(E2E::frontWindow()), QStringLiteral("Story.qll"));
        QVERIFY(E2E::clickSection(E2E::frontDocument(), QStringLiteral("Opening")));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Home")));
        compare(walkMenuBar(), application + anyDocument + selectedSectionWithText);
    }

    void noDocumentWindow()
    {
        while (E2E::frontDocument())
            QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_VERIFY(qobject_cast<AppWindow*>(E2E::frontWindow()));
        compare(walkMenuBar(), application);
    }
};

QUILLET_E2E_MAIN(MenuTableJourney)
#include "MenuTableJourney.moc"
