#pragma once

#include <QString>
#include <QStringList>

// What the program was asked to do on its command line.
class CommandLine
{
public:
    enum class Action { Run, Help, Version, Error };

    static CommandLine parse(const QStringList& arguments);
    static QString usage();
    static QString version();

    Action action = Action::Run;
    QStringList files;  // documents to open, as absolute paths
    QString scriptPath; // a script file to run; empty for none
    QString display;    // the X display asked for with -display; empty: the environment's
    QString error;      // what was wrong, for Action::Error
};
