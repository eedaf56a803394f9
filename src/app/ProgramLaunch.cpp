#include "app/ProgramLaunch.h"

#include "app/App.h"
#include "app/AppMain.h"
#include "app/ApplicationMenuHandlers.h"
#include "app/CommandLine.h"
#include "app/Menu.h"
#include "appvalues/FileTypes.h"
#include "appvalues/gorvLibrary.h"
#include "framework/AppWindow.h"
#include "framework/BoundedFile.h"
#include "framework/FileNames.h"
#include "framework/FileSystem.h"
#include "framework/FontSubstitutions.h"
#include "framework/Seams.h"
#include "scripteditor/qscFileTypes.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QIcon>
#include <QThread>
#include <QTimer>

#include <optional>

namespace {

// The text of the script a launch was asked to run; nothing, after saying
// why, when it cannot be read. The name's bytes are kept: a script's name
// need not be UTF-8.
std::optional<QString> readScript(const QString& path)
{
    // Decoded from a one-byte encoding, a byte may take three in the message.
    const BoundedFile::Result read = BoundedFile::read(path, InstanceChannel::MaxMessageSize / 4);
    QString problem;
    switch (read.status) {
    case BoundedFile::Status::Read:
        return gorvLibrary::normalizeLineEnds(QString::fromUtf8(read.bytes), QStringLiteral("\r"));
    case BoundedFile::Status::Unreadable:
        problem = FileSystem::exists(path) ? read.reason : QStringLiteral("no such file");
        break;
    case BoundedFile::Status::NotRegular:
        problem = QStringLiteral("not a regular file");
        break;
    case BoundedFile::Status::TooLarge:
    case BoundedFile::Status::OutOfMemory:
        problem = QStringLiteral("too large for a script");
        break;
    }
    qWarning("quillet-light: cannot run the script %s: %s", qPrintable(FileNames::shown(path)),
             qPrintable(problem));
    return std::nullopt;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quillet-light-%1.png").arg(size));
    return icon;
}

// How long a launch waits before it asks a quitting or busy program again.
constexpr int kRetryMs = 50;
// The most files a message names; the rest are counted.
constexpr int kListedFiles = 20;

// What a launch asks of the program already running.
struct LaterRequest
{
    QStringList files;
    std::optional<QString> script;
    QString scriptPath;
};

// Said where the user looks, not only on the error output: the launch's
// files would otherwise vanish without a word.
void tellNotHandedOver(const LaterRequest& request, InstanceChannel::Answer answer)
{
    using Answer = InstanceChannel::Answer;
    const QString why = answer == Answer::Refused ? QStringLiteral("could not read the request")
                        : answer == Answer::Later ? QStringLiteral("is busy")
                                                  : QStringLiteral("did not answer");
    Seams::MessageSpec spec;
    spec.icon = QMessageBox::Warning;
    QStringList names;
    for (const QString& file : request.files)
        names << FileNames::shown(QDir::toNativeSeparators(file));
    QString what;
    if (names.size() == 1)
        what = QStringLiteral("“%1” was not opened").arg(names.first());
    else if (!names.isEmpty())
        what = QStringLiteral("%L1 files were not opened").arg(names.size());
    else
        what = QStringLiteral("the script “%1” was not run")
                   .arg(FileNames::shown(QDir::toNativeSeparators(request.scriptPath)));
    spec.text = QStringLiteral("Quillet Light is already running but %1, so %2.").arg(why, what);
    if (names.size() > 1) {
        spec.explanation = names.mid(0, kListedFiles).join(QLatin1Char('\n')) + QLatin1Char('\n');
        if (names.size() > kListedFiles)
            spec.explanation +=
                QStringLiteral("… and %L1 more.\n").arg(names.size() - kListedFiles);
    }
    spec.explanation += answer == Answer::Refused
                            ? QStringLiteral("It may be another version of the program: quit "
                                             "it and try again.")
                            : QStringLiteral("Try again in a moment; if it still does not "
                                             "answer, quit it and try again.");
    qWarning("%s", qPrintable(spec.text));
    Seams::showMessage(nullptr, spec);
}

// Hands the request to the program that holds this display's channel and
// answers the launch's exit code. A program that is quitting takes nothing
// more and then goes: the launch waits for it and, once the channel is free,
// takes it and runs as the program itself with what is left of the request
// (nothing is answered then).
std::optional<int> handOver(InstanceChannel& channel, LaterRequest& request)
{
    using Answer = InstanceChannel::Answer;
    const QDeadlineTimer deadline(InstanceChannel::DefaultSendTimeoutMs);
    for (;;) {
        const int left = int(deadline.remainingTime());
        Answer answer = Answer::Accepted;
        if (!request.files.isEmpty()) {
            answer = InstanceChannel::sendOpenFiles(request.files, channel.serverName(), left);
            if (answer == Answer::Accepted)
                request.files.clear();
        }
        if (answer == Answer::Accepted && request.script) {
            answer = InstanceChannel::sendDoScript(*request.script, channel.serverName(), left);
            if (answer == Answer::Accepted)
                request.script.reset();
        }
        if (answer == Answer::Accepted)
            return 0;
        if (answer == Answer::Refused || answer == Answer::Silent || deadline.hasExpired()) {
            tellNotHandedOver(request, answer);
            return 1;
        }
        QThread::msleep(kRetryMs);
        if (channel.listen())
            return std::nullopt;
    }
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
    : m_channel(InstanceChannel::defaultName(command.display))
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

    LaterRequest request{command.files, script, command.scriptPath};
    if (!m_channel.listen()) {
        // A program already runs for this user here: it opens the files and
        // runs the script, unless it went meanwhile.
        if (const std::optional<int> exitCode = handOver(m_channel, request)) {
            m_endsHere = true;
            m_exitCode = *exitCode;
            return;
        }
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
    application.Event_OpenDocuments(request.files);
    QTimer::singleShot(0, &application, [&application, script = request.script] {
        application.Event_Open();
        if (script)
            application.Event_HandleAppleEvent(*script, QStringLiteral("misc"),
                                               QStringLiteral("dosc"));
    });
}

ProgramLaunch::~ProgramLaunch() = default;
