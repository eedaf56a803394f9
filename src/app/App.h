#pragma once

#include "app/directiveClass.h"
#include "appvalues/AppServices.h"

#include <QApplication>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

class docWindow;
class HandOverQueue;
class QTimer;
class QWidget;

// The application object. Its constructor does only what program entry asks
// (file types, menu bar, the application's menu handlers); the Open event runs
// from the event loop, so tests can construct the object without the start-up.
// Operations of other subsystems are declared here and defined in their folders.
class App : public QApplication, public AppServices
{
    Q_OBJECT
public:
    App(int& argc, char** argv);
    ~App() override;

    // ---- properties ----------------------------------------------------------
    QString Version;
    QString prefFilename;
    bool splash = false; // the start-up's splash is up
    int numUntitleds = 0;
    QString openAsText; // a file the next new document imports as text; empty: none
    bool amReverting = false;
    QList<std::shared_ptr<directiveClass>> gDirectives{nullptr};
    QString oldPrefName;

    // ---- events ------------------------------------------------------------
    void Event_Deactivate();
    void Event_Activate();
    void Event_OpenDocument(const QString& path);
    // The files of one hand-over, together: a script handed over after them
    // waits for them all.
    void Event_OpenDocuments(const QStringList& paths);
    void Event_Close();
    bool Event_HandleAppleEvent(const QString& directParameter, const QString& eventClass,
                                const QString& eventID);
    void Event_Open();
    void Event_EnableMenuItems();

    // ---- menu handlers -----------------------------------------------------
    bool _AppleAbout_Action();
    bool _HelpInstructions_Action();
    bool _FileNew_Action();
    bool _FileOpen_Action();
    bool _FileQuit_Action();
    bool _WindowItem_Action();
    bool _filePreferences_Action();
    bool _FileOpenTemplate_Action();
    bool _windowMenuItem_Action(int index);
    bool _WindowInfo_Action();
    bool _ImportFolder_Action();
    bool _ImportFile_Action();
    bool _RecentMenuItem_Action(int index);
    bool _HelpCheckWebsiteforUpdates_Action();
    bool _helpEmailBugReport_Action();
    bool _helpGotoPVNWebsite_Action();
    bool _WindowShowScriptsPalette_Action();
    bool _HelpVEZozideingManual_Action();
    bool _HelpShowSupportFolder_Action();

    // ---- methods -----------------------------------------------------------
    void addWindow(const QString& name);
    void loadPrefs();
    void savePrefs() override;
    void showHelp(bool scripting) override;
    void newDoc() override;
    bool docExists(const QString& path);
    void initPictureButtons();
    void replaceTabs(docWindow* window);
    QString checkNameMatch(docWindow* window, const QString& name);
    void loadGlossaries();
    void adjustWindowSize(QWidget* window) override;
    void initHTMLSpecialChars();
    // The table of characters and their HTML entities from its text: one row
    // per CR-separated line, the entity in the second TAB field and the
    // character in the third. An empty text leaves the table as it was.
    static void fillHTMLSpecialCharTable(const QString& table);
    void suspendDocTimers(bool suspend);
    bool extractDirectives(const QString& path);
    void openFile(const QString& path);
    // The same, a document placed as a new window is when storedPlace is off.
    void openFile(const QString& path, bool storedPlace);
    void revertFile(const QString& path) override;
    void convertOldQL(const QString& path);
    void openTemplate(const QString& path);
    QString noDefaultTemplate();
    bool statsWindowIsOpen() override;
    docWindow* returnFrontDoc();
    QString frontDocumentFolder();
    void runScript(const QString& name, const QString& scriptText) override;
    void showScriptPalette();
    void openSampleDoc();
    // Closes every window, front to back, through its close question; false
    // as soon as one stays open. Collects the files of the document windows
    // closed, as their answers left them.
    bool closeEveryWindow(QStringList& closedDocuments);

    QWidget* frontDocumentWindow() override;
    QString version() const override { return Version; }
    void addWindowMenu(QWidget* window) override;
    void removeWindowMenu(QWidget* window) override;
    void addRecentFile(const QString& path) override;
    void updatePalettes(bool activated) override;
    void hidePalettes() override;
    void showPalettes() override;

    // Whether files and scripts from later launches are taken now: not while
    // a quit is under way or waits for work to end (the launches wait, and
    // start a program of their own once this one has gone), nor while as
    // many files wait to open as the queue holds.
    bool takesHandOvers() const;

    // The running program's short version text: major.minor.bug.
    static QString shortVersion();

    // Every event goes through here: an exception that escapes a handler is
    // caught, reported and dropped, so the program and its documents live on.
    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // One status line of the start-up, as the splash window shows it.
    void startupStatus(const QString& text);
    // The start-up has opened the first documents: the program is ready.
    void startupFinished();
    // Every window has closed for a quit: the program ends as soon as the
    // event loop returns.
    void quitAccepted();

protected:
    bool event(QEvent* e) override;

private:
    void showStatus(const QString& text);
    void setStartupDefaults();
    void makeHeaderAndFooter();
    void installSupportFiles(bool firstRun);
    void resolveDefaultTemplate();
    void openFirstDocuments();
    // Holds back the start-up's work in the background, or starts it.
    void holdBackgroundWork(bool held);
    void onApplicationStateChanged(Qt::ApplicationState state);
    void severeResourceError();
    void reportUnhandledException(const QString& what);
    // True while the start-up, a save or load, an operation in the progress
    // window or the opening of handed-over files runs: windows cannot close
    // under it, and files taken from later launches open before a quit.
    bool workUnderWay() const;

    bool m_startupBegun = false;
    bool m_startingUp = false;
    bool m_active = false;
    bool m_faultShown = false;
    QSet<QString> m_faultsLogged;
    // Asks again for a quit that came while work was under way.
    QTimer* m_pendingQuit = nullptr;
    // Files handed over once the start-up is through, opened one at a time,
    // and scripts, run once the files before them are open.
    HandOverQueue* m_handOvers = nullptr;
    // Scripts handed over during the start-up: they run after its documents.
    QStringList m_scriptsAfterStart;
};

// The one application object. The accessor shares the class's name, so code
// outside the class names the type as "class App".
App* App();
