/*
 * Wires the application object into the rest of the program and turns what the system sends (files
 * to open, quits, activation, scripts) into calls on the program's own handlers. The constructor
 * registers the object with AppServices and installs the progress sink, and the destructor
 * withdraws both. Files and scripts that arrive too early are kept in lists, while later ones go
 * to the hand-over queue. Losing and regaining the foreground drives the document timers and the
 * hand-over of copied text to the system clipboard. An exception that leaves an event handler ends
 * in notify, so the event loop goes on.
 */
#include "app/App.h"

#include "app/GlobalsModule.h"
#include "app/HandOverQueue.h"
#include "app/Menu.h"
#include "app/ProgressWindowSink.h"
#include "appvalues/Resources.h"
#include "foreign/RTFexporter.h"
#include "framework/Seams.h"
#include "framework/SpeechEngine.h"
#include "framework/WindowList.h"
#include "lifecycle/fileModule.h"
#include "scripting/qlsClass.h"
#include "spelling/spellingModule.h"
#include "stats/StatsDialog.h"
#include "stats/StatusLine.h"
#include "window/WindowScriptTarget.h"
#include "window/docWindow.h"

#include <QClipboard>
#include <QFileOpenEvent>
#include <QMimeData>
#include <QTimer>

#include <exception>

using namespace GlobalsModule;

namespace {

// The program's long operations report to its progress window.
ProgressWindowSink progressInWindow;

} // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quillet Light"));
    setApplicationVersion(QStringLiteral(QUILLET_VERSION));
    Version = QStringLiteral(QUILLET_VERSION);
    Menu();
    ProgressSink::install(&progressInWindow);
    AppServices::install(this);
    qlsClass::frontTargets = WindowScriptTarget::frontWindow();
    connect(this, &QGuiApplication::applicationStateChanged, this, &App::onApplicationStateChanged);
    connect(this, &QCoreApplication::aboutToQuit, this, &App::Event_Close);
    // Single-shot: each start asks for the quit once, 50 ms later, so a quit that must wait longer
    // has to start the timer again.
    m_pendingQuit = new QTimer(this);
    m_pendingQuit->setSingleShot(true);
    m_pendingQuit->setInterval(50);
    connect(m_pendingQuit, &QTimer::timeout, this, &App::_FileQuit_Action);
    // The queue gets its means as callables: one opens a file, one runs a script, and one reads
    // fileModule::busy afresh at each call rather than keeping the value it has now.
    m_handOvers = new HandOverQueue([this](const QString& path) { openFile(path); },
                                    [this](const QString& script) {
                                        runScript(QStringLiteral("Applescript DoScript"), script);
                                    },
                                    [] { return fileModule::busy; }, this);
    // The speech items show the engine's answer once it has been asked.
    connect(&SpeechEngine::instance(), &SpeechEngine::availabilityKnown, this,
            [] { Menu()->EnableMenuItems(); });
}

App::~App()
{
    spellingModule::abandonReading();
    // Pictures and cursors must go while the GUI still exists.
    releaseResources();
    ProgressSink::install(nullptr);
    // AppServices was given this object's address, which must not be used once the object is gone.
    AppServices::install(nullptr);
}

// Gives null when no application object exists or the running one is of another class, so code
// that calls straight through the result needs an App to have been constructed.
class App* App()
{
    return qobject_cast<class App*>(QCoreApplication::instance());
}

QWidget* App::frontDocumentWindow()
{
    return returnFrontDoc();
}

void App::addWindowMenu(QWidget* window)
{
    // The qualification is needed here and in the forwarding methods below: the bare name would
    // find the member itself and recurse without end.
    GlobalsModule::addWindowMenu(window);
}

void App::removeWindowMenu(QWidget* window)
{
    GlobalsModule::removeWindowMenu(window);
}

void App::addRecentFile(const QString& path)
{
    GlobalsModule::addRecentFile(path);
}

void App::updatePalettes(bool activated)
{
    GlobalsModule::updatePalettes(activated);
}

void App::hidePalettes()
{
    GlobalsModule::hidePalettes();
}

void App::showPalettes()
{
    GlobalsModule::showPalettes();
}

QString App::shortVersion()
{
    return QStringLiteral("%1.%2.%3")
        .arg(QUILLET_VERSION_MAJOR)
        .arg(QUILLET_VERSION_MINOR)
        .arg(QUILLET_VERSION_PATCH);
}

bool App::event(QEvent* e)
{
    if (e->type() == QEvent::FileOpen) {
        Event_OpenDocument(static_cast<QFileOpenEvent*>(e)->file());
        return true;
    }
    // A quit from the window system or a caller of quit() goes the way of
    // File > Quit, so that it asks the same questions and waits as that does.
    if (e->type() == QEvent::Quit) {
        // The base class is not called for this event, since its own handling would go on to quit
        // without regard to what _FileQuit_Action decided.
        _FileQuit_Action();
        return true;
    }
    return QApplication::event(e);
}

bool App::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportUnhandledException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reportUnhandledException(QStringLiteral("unknown exception"));
    }
    // Reached only after a catch: the sender learns that the event was not handled.
    return false;
}

// Faults are told apart by their text alone. If A, A and then B are reported, the log gets two
// lines and the user one message, which carries the details of A.
void App::reportUnhandledException(const QString& what)
{
    // A fault in painting comes back with every paint: each is logged once,
    // and the user is told once a run.
    if (!m_faultsLogged.contains(what)) {
        m_faultsLogged.insert(what);
        qCritical("Internal error, the action was abandoned: %s", qPrintable(what));
    }
    if (m_faultShown)
        return;
    // Set before the message is queued, so a second fault that comes before the message appears
    // cannot queue another.
    m_faultShown = true;
    // Not from inside the handler that failed, which may be a paint.
    QTimer::singleShot(0, this, [what] {
        Seams::MessageSpec spec;
        spec.icon = QMessageBox::Warning;
        spec.text = QStringLiteral("Quillet Light ran into an internal error and stopped what it "
                                   "was doing.");
        spec.explanation =
            QStringLiteral("Your documents are still open and nothing you wrote was lost. Saving "
                           "your work and restarting the program is a good idea.\n\nDetails: ") +
            what;
        Seams::showMessage(nullptr, spec);
    });
}

// Qt has several states besides active, and all of them count as background here. A change from
// inactive to hidden therefore does not deactivate twice, and as m_active starts false, a first
// report of a background state does nothing.
void App::onApplicationStateChanged(Qt::ApplicationState state)
{
    const bool active = state == Qt::ApplicationActive;
    if (active == m_active)
        return;
    m_active = active;
    if (active)
        Event_Activate();
    else
        Event_Deactivate();
}

void App::Event_Activate()
{
    Menu()->EnableMenuItems();
    isActive = true;
    suspendDocTimers(false);
    // The information line stays blank while the program is in the background.
    if (docWindow* front = returnFrontDoc())
        front->statusLine().showSectionCounts();
}

// Text copied in the program is converted to RTF only when the user leaves it, which spares the
// conversion at each copy. Nothing is put on the clipboard when gRTFClipboard is off or no copy is
// waiting.
void App::Event_Deactivate()
{
    isActive = false;
    suspendDocTimers(true);
    if (!gRTFClipboard || !gLastCopyStyle)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), RTFexporter::convertToRTF(*gLastCopyStyle).toUtf8());
    // The plain text breaks its lines as other programs here do.
    data->setText(QString(gLastCopyText).replace(QChar('\r'), QChar('\n')));
    // The clipboard takes ownership of data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    // Marks the copy as delivered. Without this, the next switch away would put the same old text
    // over whatever another program had since placed on the clipboard.
    gLastCopyStyle.reset();
    QGuiApplication::restoreOverrideCursor();
}

void App::Event_OpenDocument(const QString& path)
{
    Event_OpenDocuments({path});
}

void App::Event_OpenDocuments(const QStringList& paths)
{
    // Files that come while gQuitting is set are dropped, not kept for later.
    if (gQuitting)
        return;
    // Until the start-up has begun, and while the splash is up, the paths only gather in
    // gOpenLater. After that the whole list goes to the queue in one call, which keeps the files
    // of one hand-over together.
    if (!m_startupBegun || splash)
        gOpenLater.append(paths);
    else
        m_handOvers->add(paths);
}

// Runs from aboutToQuit, when the event loop is already ending, so nothing here can hold the quit
// back.
void App::Event_Close()
{
    if (gStatsWindowOpen && StatsDialog::isOpen())
        StatsDialog::instance()->savePosition();
    savePrefs();
}

// Returns true for the two events it knows and false for any other pair of class and ID. A script
// that comes before or during the start-up is kept in m_scriptsAfterStart instead of being queued.
bool App::Event_HandleAppleEvent(const QString& directParameter, const QString& eventClass,
                                 const QString& eventID)
{
    if (eventClass == QStringLiteral("misc") && eventID == QStringLiteral("dosc")) {
        if (!m_startupBegun || m_startingUp)
            m_scriptsAfterStart << directParameter;
        else
            m_handOvers->addScript(directParameter);
        return true;
    }
    // Answered with three beeps and nothing more, yet reported as handled.
    if (eventClass == QStringLiteral("reqd") && eventID == QStringLiteral("pdoc")) {
        for (int i = 0; i < 3; ++i)
            Seams::Beep();
        return true;
    }
    return false;
}

void App::suspendDocTimers(bool suspend)
{
    WindowList& windows = WindowList::instance();
    // With no windows the upper bound is -1 and the loop does not run. Windows that are not
    // document windows fail the cast and are passed over.
    for (int i = 0; i <= windows.count() - 1; ++i) {
        if (auto* document = qobject_cast<docWindow*>(windows.window(i)))
            document->suspendTimers(suspend);
    }
}
