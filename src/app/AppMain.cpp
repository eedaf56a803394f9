#include "app/AppMain.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/Menu.h"
#include "framework/AppWindow.h"
#include "framework/FontSubstitutions.h"
#include "framework/InstanceChannel.h"
#include "lifecycle/ApplicationMenuHandlers.h"
#include "scripteditor/qscFileTypes.h"

#include <QFileInfo>
#include <QTimer>

namespace {

void _InitFileTypes()
{
    FileTypes::_Initialize();
    qscFileTypes::_Initialize();
}

QStringList filesHandedOver(const QStringList& arguments)
{
    QStringList files;
    for (const QString& argument : arguments)
        files << QFileInfo(argument).absoluteFilePath();
    return files;
}

} // namespace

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
    _InitFileTypes();
    class App application(argc, argv);
    _ApplicationAddMenuHandlers();
    FontSubstitutions::install();
    const QStringList files = filesHandedOver(application.arguments().mid(1));

    InstanceChannel channel;
    if (!channel.listen()) {
        // A program already runs for this user: it opens the files.
        if (files.isEmpty() || InstanceChannel::sendOpenFiles(files))
            return 0;
        qWarning("Quillet Light is already running but did not answer.");
        return 1;
    }
    connectLaterLaunches(channel, application);

    AppWindow menuWindow(Menu());
    menuWindow.setAutomatic(true);
    for (const QString& file : files)
        application.Event_OpenDocument(file);
    QTimer::singleShot(0, &application, &App::Event_Open);
    return application.exec();
}
