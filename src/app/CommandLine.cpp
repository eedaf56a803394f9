/*
 * Turns the argument list into a CommandLine value and supplies the help and version texts. The
 * toolkit's options are declared beside the program's own so that the parser accepts them instead
 * of reporting them as unknown. Nothing is printed or carried out here: the caller acts on the
 * action field and the others.
 */
#include "app/CommandLine.h"

#include "framework/FileSystem.h"

#include <QCommandLineParser>

namespace {

const QString programName = QStringLiteral("quillet-light");

// The toolkit's own options, which the application object takes from the
// command line; a restored desktop session starts the program with -session.
QList<QCommandLineOption> toolkitOptions()
{
    QList<QCommandLineOption> options;
    // The value name makes each of these options take an argument. With "-platform offscreen", the
    // second word is consumed as the value and not taken for a file to open.
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet"})
        options.append(QCommandLineOption(QString::fromLatin1(name), QString(), "value"));
    for (const char* name : {"reverse", "widgetcount"})
        options.append(QCommandLineOption(QString::fromLatin1(name)));
    return options;
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    // By default the parser would read -display as a bundle of one-letter options, beginning with
    // d.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(toolkitOptions());
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption doScript(QStringLiteral("do-script"), QString(),
                                      QStringLiteral("SCRIPT"));
    parser.addOptions({help, version, doScript});

    CommandLine command;
    // Unlike process(), parse() neither prints nor exits on a bad option. The result then carries
    // the error text, and its files and script stay empty.
    if (!parser.parse(arguments)) {
        command.action = Action::Error;
        command.error = parser.errorText();
        return command;
    }
    // Help wins when both options are given. The fields below are filled in whichever action is
    // chosen.
    if (parser.isSet(help))
        command.action = Action::Help;
    else if (parser.isSet(version))
        command.action = Action::Version;
    command.scriptPath = parser.value(doScript);
    command.display = parser.value(QStringLiteral("display"));
    // Paths are made absolute here because a running program that receives them may have a
    // different working directory.
    for (const QString& file : parser.positionalArguments())
        command.files << FileSystem::absolute(file);
    return command;
}

QString CommandLine::usage()
{
    return QStringLiteral(
               "Usage: %1 [OPTION]... [FILE]...\n"
               "Opens each FILE in Quillet Light, a word processor for writers. When the\n"
               "program already runs, the files are handed to it.\n"
               "\n"
               "Options:\n"
               "  -h, --help              show this help and exit\n"
               "  -v, --version           show the version and exit\n"
               "      --do-script SCRIPT  run the script file SCRIPT in the program\n"
               "\n"
               "Report bugs to <" QUILLET_CONTACT ">.\n"
               "Home page: <" QUILLET_HOMEPAGE ">\n")
        .arg(programName);
}

QString CommandLine::version()
{
    return QStringLiteral("Quillet Light " QUILLET_VERSION "\n");
}
