#include "app/ProgramLaunch.h"

#include "app/App.h"
#include "app/AppMain.h"
#include "app/FileTypes.h"
#include "app/Menu.h"
#include "framework/AppWindow.h"
#include "framework/FontSubstitutions.h"
#include "lifecycle/ApplicationMenuHandlers.h"
#include "scripteditor/qscFileTypes.h"

#include <QFileInfo>
#include <QTimer>

namespace {

QStringList filesHandedOver(const QStringList& arguments)
{
    QStringList files;
    for (const QString& argument : arguments)
        files << QFileInfo(argument).absoluteFilePath();
    return files;
}

} // namespace

void ProgramLaunch::registerFileTypes()
{
    FileTypes::_Initialize();
    qscFileTypes::_Initialize();
}

ProgramLaunch::ProgramLaunch(class App& application)
{
    _ApplicationAddMenuHandlers();
    FontSubstitutions::install();
    const QStringList files = filesHandedOver(application.arguments().mid(1));

    if (!m_channel.listen()) {
        // A program already runs for this user: it opens the files.
        m_endsHere = true;
        if (!files.isEmpty() && !InstanceChannel::sendOpenFiles(files)) {
            qWarning("Quillet Light is already running but did not answer.");
            m_exitCode = 1;
        }
        return;
    }
    connectLaterLaunches(m_channel, application);

    m_menuWindow = std::make_unique<AppWindow>(Menu());
    m_menuWindow->setAutomatic(true);
    // Closing the last window the program shows is a Quit.
    QObject::connect(m_menuWindow.get(), &AppWindow::quitRequested, &application,
                     [&application] { application._FileQuit_Action(); });
    for (const QString& file : files)
        application.Event_OpenDocument(file);
    QTimer::singleShot(0, &application, &App::Event_Open);
}

ProgramLaunch::~ProgramLaunch() = default;
