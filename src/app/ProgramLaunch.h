#pragma once

#include "framework/InstanceChannel.h"

#include <memory>

class App;
class AppWindow;
class CommandLine;

// What program entry sets up around the application object before its event
// loop runs: the application's menu handlers, the font substitutions, the
// channel to later launches and the window that carries the menu bar while no
// document is open. The files and the script of the command line go to the
// start-up, or to a program already running for this user on this display,
// which then ends this launch.
class ProgramLaunch
{
public:
    // The command line as the application object left it, its bytes kept.
    ProgramLaunch(class App& application, int argc, char** argv);
    ProgramLaunch(class App& application, const CommandLine& command);
    ~ProgramLaunch();
    ProgramLaunch(const ProgramLaunch&) = delete;
    ProgramLaunch& operator=(const ProgramLaunch&) = delete;

    // The file types of the program and of the script editor; runs before
    // the application object is made.
    static void registerFileTypes();

    // True when another running program took this launch's request: the
    // launch ends at once with exitCode().
    bool endsHere() const { return m_endsHere; }
    int exitCode() const { return m_exitCode; }

private:
    InstanceChannel m_channel;
    std::unique_ptr<AppWindow> m_menuWindow;
    bool m_endsHere = false;
    int m_exitCode = 0;
};
