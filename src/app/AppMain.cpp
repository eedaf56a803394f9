#include "app/AppMain.h"

#include "app/App.h"
#include "app/ProgramLaunch.h"
#include "framework/InstanceChannel.h"

void connectLaterLaunches(InstanceChannel& channel, class App& application)
{
    QObject::connect(&channel, &InstanceChannel::openFiles, &application,
                     [&application](const QStringList& paths) {
                         for (const QString& path : paths)
                             application.Event_OpenDocument(path);
                     });
    QObject::connect(&channel, &InstanceChannel::doScript, &application,
                     [&application](const QString& script) {
                         application.Event_HandleAppleEvent(script, QStringLiteral("misc"),
                                                            QStringLiteral("dosc"));
                     });
}

int _Main(int argc, char** argv)
{
    ProgramLaunch::registerFileTypes();
    class App application(argc, argv);
    ProgramLaunch launch(application);
    if (launch.endsHere())
        return launch.exitCode();
    return application.exec();
}
