#include "app/ProgramLaunch.h"

#include "app/App.h"
#include "app/AppMain.h"
#include "app/ApplicationMenuHandlers.h"
#include "app/CommandLine.h"
#include "app/Menu.h"
#include "appvalues/FileTypes.h"
#include "appvalues/gorvLibrary.h"
#include "framework/AppWindow.h"
#include "framework/FileNames.h"
#include "framework/FontSubstitutions.h"
#include "scripteditor/qscFileTypes.h"

#include <QFileInfo>
#include <QIcon>
#include <QTimer>

#include <optional>

namespace {

// The text of the script a launch was asked to run; nothing, after saying
// why, when it cannot be read.
std::optional<QString> readScript(const QString& path)
{
    const QFileInfo info(path);
    QString problem;
    if (!info.exists())
        problem = QStringLiteral("no such file");
    else if (!info.isFile())
        problem = QStringLiteral("not a regular file");
    // Decoded from a one-byte encoding, a byte may take three in the message.
    else if (info.size() > InstanceChannel::MaxMessageSize / 4)
        problem = QStringLiteral("too large for a script");
    else if (!info.isReadable())
        problem = QStringLiteral("permission denied");
    if (problem.isEmpty())
        return gorvLibrary::readText(path);
    qWarning("quillet-light: cannot run the script %s: %s", qPrintable(path), qPrintable(problem));
    return std::nullopt;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quillet-light-%1.png").arg(size));
    return icon;
}

// The exit code of a launch whose request a program already running took.
int handOver(const QStringList& files, const std::optional<QString>& script)
{
    const bool handed = (files.isEmpty() || InstanceChannel::sendOpenFiles(files)) &&
                        (!script || InstanceChannel::sendDoScript(*script));
    if (handed)
        return 0;
    qWarning("Quillet Light is already running but did not answer.");
    return 1;
}

} // namespace

void ProgramLaunch::registerFileTypes()
{
    FileTypes::_Initialize();
    qscFileTypes::_Initialize();
}

ProgramLaunch::ProgramLaunch(class App& application, int argc, char** argv)
    : ProgramLaunch(application, CommandLine::parse(FileNames::arguments(argc, argv)))
{
}

ProgramLaunch::ProgramLaunch(class App& application, const CommandLine& command)
{
    _ApplicationAddMenuHandlers();
    FontSubstitutions::install();
    // Ties the windows to the installed launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillet-light"));
    application.setWindowIcon(programIcon());
    std::optional<QString> script;
    if (!command.scriptPath.isEmpty() && !(script = readScript(command.scriptPath))) {
        m_endsHere = true;
        m_exitCode = 1;
        return;
    }

    if (!m_channel.listen()) {
        // A program already runs for this user: it opens the files and runs the script.
        m_endsHere = true;
        m_exitCode = handOver(command.files, script);
        return;
    }
    connectLaterLaunches(m_channel, application);

    m_menuWindow = std::make_unique<AppWindow>(Menu());
    m_menuWindow->setMessage(QStringLiteral("No document is open.\n"
                                            "Choose File > New to start one, File > Open to "
                                            "open one,\nor File > Open Recent for one you "
                                            "worked on lately."));
    m_menuWindow->setAutomatic(true);
    // Closing the last window the program shows is a Quit.
    QObject::connect(m_menuWindow.get(), &AppWindow::quitRequested, &application,
                     [&application] { application._FileQuit_Action(); });
    for (const QString& file : command.files)
        application.Event_OpenDocument(file);
    QTimer::singleShot(0, &application, [&application, script] {
        application.Event_Open();
        if (script)
            application.Event_HandleAppleEvent(*script, QStringLiteral("misc"),
                                               QStringLiteral("dosc"));
    });
}

ProgramLaunch::~ProgramLaunch() = default;
