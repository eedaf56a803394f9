#pragma once

#include <QString>

class QWidget;

// What windows and features ask of the running program, so that they need
// not reach up into the application. The application object implements it
// and installs itself; without one (tools, tests of a single window) there
// is none and the callers go without.
class AppServices
{
public:
    virtual ~AppServices() = default;

    // Moves and shrinks a window until it stands whole on one screen.
    virtual void adjustWindowSize(QWidget* window) = 0;
    // Opens the help window of the scripting manual, or of the program's.
    virtual void showHelp(bool scripting) = 0;
    virtual void savePrefs() = 0;
    virtual bool statsWindowIsOpen() = 0;
    // The Window menu's item of a window.
    virtual void addWindowMenu(QWidget* window) = 0;
    virtual void removeWindowMenu(QWidget* window) = 0;
    virtual void addRecentFile(const QString& path) = 0;
    // The palettes follow a document window coming to the front (true) or
    // closing (false).
    virtual void updatePalettes(bool activated) = 0;
    // The palettes step aside while a message is up, and come back after it.
    virtual void hidePalettes() = 0;
    virtual void showPalettes() = 0;
    virtual void newDoc() = 0;
    // Reads the document's file again into a new window, as Revert does.
    virtual void revertFile(const QString& path) = 0;
    virtual void runScript(const QString& name, const QString& scriptText) = 0;
    // The front document window, or nullptr.
    virtual QWidget* frontDocumentWindow() = 0;
    // The running program's version text.
    virtual QString version() const = 0;

    // The installed application, or nullptr.
    static AppServices* current();
    static void install(AppServices* services);
};

// The palettes step aside for the life of a question to the user.
class PalettesAside
{
public:
    PalettesAside() : m_app(AppServices::current())
    {
        if (m_app)
            m_app->hidePalettes();
    }
    ~PalettesAside()
    {
        if (m_app)
            m_app->showPalettes();
    }
    PalettesAside(const PalettesAside&) = delete;
    PalettesAside& operator=(const PalettesAside&) = delete;

private:
    AppServices* m_app;
};
