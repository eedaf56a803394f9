#include "app/AppMain.h"

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/ProgramLaunch.h"
#include "framework/FileNames.h"
#include "framework/InstanceChannel.h"

#include <cstdio>
#include <optional>

namespace {

// Answers the options that end at once, before there is any window; the exit
// code, or nothing when the program is to go on.
std::optional<int> answerAtOnce(const CommandLine& command)
{
    switch (command.action) {
    case CommandLine::Action::Help:
        fputs(qPrintable(CommandLine::usage()), stdout);
        return 0;
    case CommandLine::Action::Version:
        fputs(qPrintable(CommandLine::version()), stdout);
        return 0;
    case CommandLine::Action::Error:
        fprintf(stderr, "quillet-light: %s\nTry 'quillet-light --help' for more information.\n",
                qPrintable(command.error));
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    return std::nullopt;
}

} // namespace

void connectLaterLaunches(InstanceChannel& channel, class App& application)
{
    channel.setAdmission([&application] { return application.takesHandOvers(); });
    // Launches waiting on a program that quits start their own at once.
    QObject::connect(&application, &App::quitAccepted, &channel, &InstanceChannel::close);
    QObject::connect(
        &channel, &InstanceChannel::openFiles, &application,
        [&application](const QStringList& paths) { application.Event_OpenDocuments(paths); });
    QObject::connect(&channel, &InstanceChannel::doScript, &application,
                     [&application](const QString& script) {
                         application.Event_HandleAppleEvent(script, QStringLiteral("misc"),
                                                            QStringLiteral("dosc"));
                     });
}

int _Main(int argc, char** argv)
{
    // File names are bytes: the arguments keep them.
    const CommandLine command = CommandLine::parse(FileNames::arguments(argc, argv));
    if (const std::optional<int> exitCode = answerAtOnce(command))
        return *exitCode;
    ProgramLaunch::registerFileTypes();
    class App application(argc, argv);
    ProgramLaunch launch(application, command);
    if (launch.endsHere())
        return launch.exitCode();
    return application.exec();
}
