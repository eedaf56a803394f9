/*
 * Takes the application from launch to its first window. Event_Open runs the sequence with the
 * other functions as its steps, and they pass results on through the GlobalsModule and
 * PrintGlobals globals. The order matters: built-in defaults go in first, the preferences load on
 * top of them, and settings still empty after that are filled from the support folder or a fixed
 * list. Spell checking and speech work is held back from the first step until a document window
 * has drawn or none is showing.
 */
#include "app/App.h"

#include "app/AboutBox.h"
#include "app/FirstDrawWatcher.h"
#include "app/GlobalsModule.h"
#include "app/HandOverQueue.h"
#include "app/Menu.h"
#include "app/installModule.h"
#include "app/prefsModule.h"
#include "appvalues/Resources.h"
#include "document/MarginClass.h"
#include "framework/ReplacingFile.h"
#include "framework/Seams.h"
#include "framework/SpeechEngine.h"
#include "prefs/UpdateSettings.h"
#include "prefs/updateWindow.h"
#include "printing/PrintGlobals.h"
#include "spelling/spellingModule.h"
#include "stats/StatsClass.h"
#include "window/dragClass.h"

#include <QFileInfo>
#include <QScreen>
#include <QSet>

#include <utility>

using namespace GlobalsModule;

namespace {

const QString creditPhrases = QStringLiteral(
    "the writers who tried the first drafts, everyone who sent in a bug report, "
    "the translators of the manuals, and every reader who asked for one more chapter.");

// A write the program was killed in left its temporary file beside the file
// it was replacing. The start removes those it finds where the program
// writes: its preferences, its support folders, the folders of the recent
// and last open documents, the backups and the downloads.
void removeLeftoverWrites()
{
    // A set, because several documents may share a folder and each folder needs only one sweep. An
    // unset backup location enters as an empty string and is skipped in the last loop.
    QSet<QString> folders{prefsModule::preferencesFolder(), gAutoBackupLocation,
                          updateWindow::downloadFolder()};
    for (const char* name : {"Glossaries", "Dictionaries", "Scripts", "templates"})
        folders << returnSupportFileLocation(QString::fromLatin1(name));
    // Element 0 of both lists is an empty placeholder, so the walk starts at 1.
    for (const QStringList* documents : {&gRecentDocs, &gRememberPath})
        for (qsizetype i = 1; i < documents->size(); ++i)
            folders << QFileInfo(documents->at(i)).path();
    for (const QString& folder : std::as_const(folders))
        if (!folder.isEmpty())
            ReplacingFile::removeLeftovers(folder);
}

// Fills element 0 of the parallel style arrays and of the text, so the whole snippet has one
// style: black Geneva, neither italic nor underlined, with size and boldness left to the caller.
std::shared_ptr<pSnippetClass> defaultSnippet(int size, bool bold, const QString& text, bool line)
{
    auto snippet = std::make_shared<pSnippetClass>();
    snippet->fontBold[0] = bold;
    snippet->fontColor[0] = QColor(0, 0, 0);
    snippet->fontItalic[0] = false;
    snippet->fontName[0] = QStringLiteral("Geneva");
    snippet->fontSize[0] = size;
    snippet->fontUnderline[0] = false;
    snippet->s[0] = text;
    snippet->line = line;
    snippet->lineWeight = 1;
    return snippet;
}

// Where the spelling window goes by default: centred for a 500 by 160 window.
QString defaultSpellingWindowPosition()
{
    // Without a primary screen a 1024 by 768 area stands in, which gives (1024 - 500) / 2 = 262
    // and (768 - 160) / 2 = 304, stored as "262,304".
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return QStringLiteral("%1,%2").arg((area.width() - 500) / 2).arg((area.height() - 160) / 2);
}

} // namespace

// Sends each step's text two ways: to the about box, which serves as the splash, and out as a
// signal for whoever listens.
void App::showStatus(const QString& text)
{
    AboutBox()->updateStatus(text);
    emit startupStatus(text);
}

void App::makeHeaderAndFooter()
{
    // Tabs divide each text into three parts. The second text opens with two tabs, which leaves
    // its first two parts empty and puts the page number in the third.
    const QString tab = QStringLiteral("\t");
    PrintGlobals::gHeadFoot[0] =
        defaultSnippet(9, false,
                       QStringLiteral("A Quillet Document") + tab + QStringLiteral("Section: #s") +
                           tab + QStringLiteral("#d at #t"),
                       true);
    PrintGlobals::gHeadFoot[1] =
        defaultSnippet(12, true, tab + tab + QStringLiteral("Page #p of ##"), false);
    // The printing pair starts as empty snippets rather than null pointers.
    PrintGlobals::gPrintHeadFoot[0] = std::make_shared<pSnippetClass>();
    PrintGlobals::gPrintHeadFoot[1] = std::make_shared<pSnippetClass>();
}

// Must run before loadPrefs: these values stand until the preferences load, and running it later
// would overwrite what the user has stored.
void App::setStartupDefaults()
{
    gFindLimit = true;
    gDefaultSectionName = QStringLiteral("Untitled");
    gPrintMargins = std::make_shared<MarginClass>();
    gPrintMargins->left = 72.0;
    gPrintMargins->top = 72.0;
    gPrintMargins->right = 72.0;
    gPrintMargins->bottom = 72.0;
    gUseHeader = true;
    gUseFooter = true;
    gNewPageForSection = true;
    gAutoReduce = 0;
    gDefaultFont = QStringLiteral("Monaco");
    gDefaultSize = 12;
    gSectionListFont = QStringLiteral("Geneva");
    gSectionListFontSize = 9;
    gDisplayLines = 1; // no divider lines, as a stored 0 reads
    gFontMenuFont = QStringLiteral("Geneva");
    gHelpFont = QStringLiteral("Geneva");
    gInfoDisplay = true;
    gDisplayStyleinfo = true;
    gDefaultDateFormats = QStringLiteral("1,2,4,3");
    gDefaultToolbar = true;
    gClickSound = true;
    gAutoName = true;
    gSectionDividerText = QStringLiteral("<r><r>Section: <name><r><r>");
    gAutoExpandGlossary = true;
    gGlobalGlossaryExpand = true;
    gAutoBackup = 0;
    gAutoBackupLocation.clear();
    gSaveCopyFirst = true;
    gAutomaticUpdate = false;
    gWordsPerPage = 250;
    gInfoWindowToggle = true;
    gHTMLCreator = QStringLiteral("Safari.app (MACS)");
    gRTFCreator = QStringLiteral("MSWD");
    gRTFClipboard = true;
    // Nothing is pending for the clipboard until a styled copy is made.
    gLastCopyStyle.reset();
    gDragClassItem = std::make_shared<dragClass>();
    PrintGlobals::gTheLeading = 1.2;
    makeHeaderAndFooter();
    numUntitleds = 0;
    gNumWindowsOpen = -1;
    gSpellingWindowPosition = defaultSpellingWindowPosition();
}

// A first run, a held Option key or a newer version brings a full install. Otherwise
// isMissingSupport is asked, and if something is missing the installer runs with its last argument
// false. An ordinary start with everything in place does nothing here.
void App::installSupportFiles(bool firstRun)
{
    const bool fullInstall = firstRun || Seams::optionKey() || isNewerVersion();
    if (fullInstall || isMissingSupport()) {
        showStatus(QStringLiteral("Installing critical resources..."));
        installModule::runInstaller(QString(), QString(), fullInstall);
        // The installer may have put glossaries in place.
        loadGlossaries();
    }
}

void App::resolveDefaultTemplate()
{
    // A template that is already set wins. Otherwise the default is looked for after
    // installSupportFiles has had its chance to create the templates folder, and gTemplate stays
    // empty if there is no such folder.
    if (!gTemplate.isEmpty())
        return;
    const QString templates = returnSupportFileLocation(QStringLiteral("templates"));
    if (QFileInfo(templates).isDir())
        gTemplate =
            QFileInfo(templates + QStringLiteral("/Default Template.qll")).absoluteFilePath();
}

void App::openFirstDocuments()
{
    // Documents handed over before this point take precedence over the gDefaultOpen setting. The
    // list counts its placeholder, so three elements mean two documents, and mid(1) passes on just
    // those two.
    if (gOpenLater.size() - 1 > 0) {
        // Documents handed over while these open wait their turn behind them.
        m_handOvers->add(gOpenLater.mid(1));
        return;
    }
    const int remembered = int(gRememberPath.size()) - 1;
    if (gDefaultOpen == QStringLiteral("Nothing"))
        return;
    // The last remembered document is the one at the end of the list: with two paths stored,
    // remembered is 2 and element 2 is opened. A path that is not absolute is passed over.
    if (gDefaultOpen == QStringLiteral("Last")) {
        if (remembered > 0 && QFileInfo(gRememberPath[remembered]).isAbsolute())
            openFile(gRememberPath[remembered]);
        // Returns even if nothing was opened, so "Last" with an empty list leaves no document
        // window instead of falling through to a new document.
        return;
    }
    if (gDefaultOpen == QStringLiteral("All")) {
        for (int i = 1; i <= remembered; ++i) {
            if (QFileInfo(gRememberPath[i]).isAbsolute())
                openFile(gRememberPath[i]);
        }
        return;
    }
    // Reached for every other value of gDefaultOpen, an empty one included.
    newDoc();
}

void App::holdBackgroundWork(bool held)
{
    spellingModule::holdReading(held);
    SpeechEngine::instance().holdSearch(held);
}

void App::Event_Open()
{
    splash = true;
    m_startupBegun = true;
    // Stays true until the first documents have been dealt with. showScriptPalette reads it so as
    // not to take the keyboard from them, and each way out of this function clears it.
    m_startingUp = true;
    // The word lists and the speech engines wait for the first window.
    holdBackgroundWork(true);
    prefFilename = QStringLiteral("Quillet Light Prefs.txt");
    oldPrefName = QStringLiteral("Quillet Light Prefs");
    creditString = QStringLiteral("Special thanks to ") + creditPhrases;
    AboutBox()->show();
    showStatus(QStringLiteral("Loading defaults..."));
    setStartupDefaults();
    // Without the resource file the start ends here, before the preferences are read or any
    // document is opened.
    if (!resourceFileAvailable()) {
        m_startingUp = false;
        severeResourceError();
        return;
    }
    initPictureButtons();
    initHTMLSpecialChars();
    showStatus(QStringLiteral("Loading preferences..."));
    loadPrefs();
    // Has to follow loadPrefs, since the backup location was cleared by the defaults and the sweep
    // relies on the stored folders and document lists.
    removeLeftoverWrites();
    // A size of 1 means the placeholder alone, so a stored list is kept and an empty one gets the
    // built-in choices, with the current gHTMLCreator first.
    if (gHTMLCreatorList.size() - 1 == 0)
        gHTMLCreatorList << gHTMLCreator << QStringLiteral("Netscape (MOSS)")
                         << QStringLiteral("iCab (iCAB)")
                         << QStringLiteral("Adobe GoLive 4.0 (GoMk)");
    // Here element 0 gets an object too, unlike the lists whose first element stays empty.
    gStats.resize(4);
    for (int i = 0; i <= 3; ++i)
        gStats[i] = std::make_shared<StatsClass>();
    showStatus(QStringLiteral("Loading glossaries..."));
    loadGlossaries();
    // Read before installSupportFiles, because the installer may create the folder and the test
    // could then no longer tell a first run.
    const bool firstRun = !QFileInfo(returnSupportFileLocation(QString())).isDir();
    installSupportFiles(firstRun);
    showStatus(QStringLiteral("Loading spelling dictionaries..."));
    // Comes after the install, so that dictionaries put in place by it are there to be read.
    initSpelling();
    resolveDefaultTemplate();
    AboutBox()->close(); // its close event ends the splash and refreshes the menus
    // With no update server set there is nothing to ask at each start.
    if (gAutomaticUpdate && UpdateSettings::hasUpdateServer()) {
        // The flag is set before the window runs. The window is modal, so the palette and the
        // documents below wait until it is dismissed.
        updateWindow* check = updateWindow::instance();
        check->automaticCheck = true;
        Seams::runModal(check);
    }
    if (gScriptPalette)
        showScriptPalette();
    if (firstRun)
        openSampleDoc();
    openFirstDocuments();
    (new FirstDrawWatcher([this] { holdBackgroundWork(false); }, this))->arm();
    m_startingUp = false;
    // The list is emptied before the loop, so a script added to it meanwhile cannot disturb the
    // iteration. Going through the queue puts the scripts behind the documents handed over above.
    // A script may run inside addScript, and so before startupFinished is emitted.
    for (const QString& script : std::exchange(m_scriptsAfterStart, {}))
        m_handOvers->addScript(script);
    emit startupFinished();
}
