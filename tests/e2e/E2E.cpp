/*
 * Runs the real application inside a test process and works its menus, mouse, keys and dialogs on
 * behalf of the journeys. runProgram puts the seam hooks and a small window manager in place,
 * builds the launch and calls the test object from the running event loop. The hooks take their
 * replies from the one Answers object behind answers() and record there what they saw, so a reply
 * has to be queued before the command that asks for it. Key helpers work on the window WindowList
 * puts in front and make it active first. Further processes come either from this test executable
 * or from the built program.
 */
#include "E2E.h"

#include "app/App.h"
#include "app/ProgramLaunch.h"
#include "dialogs/RangeDialog.h"
#include "framework/CanvasControl.h"
#include "framework/EditField.h"
#include "framework/FileNames.h"
#include "framework/Mnemonics.h"
#include "framework/Seams.h"
#include "framework/WindowList.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <memory>
#include <utility>
#include <vector>

namespace E2E {
namespace {

// Only the variable's presence counts: startAgain sets it for its child, and isLaterStart asks
// whether it exists.
const char* const laterStartVariable = "QUILLET_E2E_LATER_START";

// Kept outside runProgram so that startAgain can destroy the launch while a journey still runs;
// the reset at the end of runProgram then finds nothing to do.
std::unique_ptr<ProgramLaunch>& launch()
{
    static std::unique_ptr<ProgramLaunch> current;
    return current;
}

// QStringList::takeFirst needs a non-empty list, so an exhausted queue yields a null string, which
// the hooks pass on as the reply.
QString takeFirst(QStringList& queue)
{
    return queue.isEmpty() ? QString() : queue.takeFirst();
}

// The hooks capture nothing and call answers() at each use, so a journey can assign a fresh
// Answers without installing them again.
Seams::Hooks answeringHooks()
{
    Seams::Hooks hooks;
    hooks.message = [](QWidget*, const Seams::MessageSpec& spec) {
        Answers& a = answers();
        a.messages << spec.text;
        a.explanations << spec.explanation;
        // The callback is emptied before it runs, so a message box that it raises itself does not
        // start it again. It runs after the text is recorded and before a button is taken, so it
        // can still queue the reply.
        if (const std::function<void()> meanwhile = std::exchange(a.whileAsked, {}))
            meanwhile();
        // With the buttons "Save" and "Cancel" and "Cancel" queued, the index is 1. A caption the
        // box does not have gives -1; it is used up all the same, and the fallback below decides.
        const int pressed = int(spec.buttons.indexOf(takeFirst(a.buttons)));
        if (pressed >= 0)
            return pressed;
        // A negative cancelButton leaves no way to cancel, so the default button is pressed
        // instead.
        return spec.cancelButton >= 0 ? spec.cancelButton : spec.defaultButton;
    };
    hooks.notice = [](const QString& key, const Seams::MessageSpec& spec) {
        Answers& a = answers();
        a.notices << spec.text;
        a.noticeExplanations << spec.explanation;
        // Bringing an open notice up to date records its text again but its key only once, so
        // taking out one entry closes it.
        if (!a.openNotices.contains(key))
            a.openNotices << key;
    };
    hooks.noticeShown = [](const QString& key) { return answers().openNotices.contains(key); };
    hooks.beep = [] { ++answers().beeps; };
    hooks.runModal = [](QDialog* dialog) {
        Answers& a = answers();
        // Without a driver the dialog is not run at all: its class is noted for the journey to
        // check, and the caller sees a rejection.
        if (a.dialogs.isEmpty()) {
            a.unanswered << QString::fromLatin1(dialog->metaObject()->className());
            return int(QDialog::Rejected);
        }
        // The driver leaves the queue before it runs, so a second dialog opened meanwhile gets the
        // next driver.
        return a.dialogs.takeFirst()(dialog);
    };
    hooks.openFile = [](QWidget*, const QString&, const QString&, const QString& directory) {
        answers().chooserStarts << directory;
        return takeFirst(answers().openFiles);
    };
    hooks.saveFile = [](QWidget*, const QString&, const QString& suggested, const QString&) {
        // A save chooser records the suggested path, where the open and folder choosers record a
        // directory.
        answers().chooserStarts << suggested;
        return takeFirst(answers().saveFiles);
    };
    hooks.folder = [](QWidget*, const QString&, const QString& directory) {
        answers().chooserStarts << directory;
        return takeFirst(answers().folders);
    };
    // On false the caller's colour stays untouched.
    hooks.color = [](QColor& color, const QString&) {
        if (answers().colors.isEmpty())
            return false;
        color = answers().colors.takeFirst();
        return true;
    };
    hooks.printDialog = [](QPrinter*, QWidget*) { return true; };
    hooks.pageSetupDialog = [](QPrinter*, QWidget*) { return true; };
    hooks.openUrl = [](const QUrl& url) {
        answers().urls << url;
        return true;
    };
    hooks.optionKey = [] { return answers().option; };
    hooks.commandKey = [] { return answers().command; };
    hooks.shiftKey = [] { return false; };
    hooks.ticks = [] { return answers().ticks; };
    // Follows the same clock as ticks, which moves only when a journey sets it: 60 ticks give
    // 1000000 and 1 tick gives 16666. Multiplying before dividing keeps the loss below one
    // microsecond.
    hooks.microseconds = [] { return answers().ticks * 1000000 / 60; };
    hooks.speak = [](const QString& text, bool) { answers().spoken << text; };
    hooks.speechAvailable = [] { return true; };
    hooks.playSound = [](const QString& path) { answers().sounds << path; };
    return hooks;
}

// The window the user last turned to: shown last, or clicked.
QPointer<QWidget>& wantedWindow()
{
    // The guarded pointer turns null when the window is destroyed, which the window manager takes
    // as no wish.
    static QPointer<QWidget> window;
    return window;
}

// The wish is remembered as well as requested, because activation can land later or get lost;
// WindowManager reads it to ask again.
void requestActivation(QWidget* window)
{
    wantedWindow() = window;
    window->activateWindow();
}

// What the desktop's window manager does: a window that appears takes the
// focus, and when the focus is lost to no window, the window the user last
// turned to gets it back.
class WindowManager : public QObject
{
public:
    using QObject::QObject;

protected:
    // Installed on the application, it sees events before their receivers do. It only watches,
    // handing each event on to the base class so that delivery goes on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Windows, actions and timers pass through here too, so this test is what makes the cast
        // below valid.
        if (!watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && WindowList::counts(widget))
            requestActivation(widget);
        // Checked once a pending activation of another window has landed.
        if (event->type() == QEvent::WindowDeactivate && widget->isWindow())
            QTimer::singleShot(0, this, [] {
                QWidget* active = QApplication::activeWindow();
                QWidget* wanted = wantedWindow();
                // By the time the timer fires the wanted window may be hidden or gone; the front
                // window of the list then takes its place.
                if (!wanted || !wanted->isVisible())
                    wanted = WindowList::instance().front();
                // A visible active window is left alone, so moving from one window of the program
                // to another is not undone.
                if ((!active || !active->isVisible()) && wanted)
                    wanted->activateWindow();
            });
        return QObject::eventFilter(watched, event);
    }
};

QMenuBar* menuBarOf(QWidget* window)
{
    if (!window)
        return nullptr;
    // QMainWindow::menuBar() would create an empty bar where there is none, so menuWidget is asked
    // instead. A menu widget that is not a QMenuBar gives nullptr.
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->menuWidget())
        return qobject_cast<QMenuBar*>(main->menuWidget());
    return window->findChild<QMenuBar*>();
}

// Captions are compared without their mnemonic marks but otherwise exactly, dots included; the
// first visible match wins.
QAction* actionIn(const QList<QAction*>& actions, const QString& caption)
{
    for (QAction* action : actions)
        if (action->isVisible() && !action->isSeparator() &&
            Mnemonics::plain(action->text()) == caption)
            return action;
    return nullptr;
}

// Does nothing for a null or already active window. A time-out is only reported, and the caller
// carries on.
void activate(QWidget* window)
{
    if (window && QApplication::activeWindow() != window) {
        requestActivation(window);
        if (!waitForActive(window))
            qWarning("E2E: %s did not become active", qPrintable(window->windowTitle()));
    }
}

// A focus widget that belongs to another window is passed over in favour of the front window
// itself, so keys do not stray. The result is null when no window is in front.
QWidget* focusTarget()
{
    QWidget* window = WindowList::instance().front();
    activate(window);
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == window)
        return focus;
    return window;
}

} // namespace

Answers& answers()
{
    static Answers current;
    return current;
}

int runProgram(QObject& journeys, const QStringList& programArguments, int argc, char** argv)
{
    // Qt keeps using argc and argv for the application's whole life. The pointers lead into these
    // byte arrays, so the list is complete before they are taken and is declared before the
    // application, to be destroyed after it.
    QList<QByteArray> words{QByteArray(argv[0])};
    for (const QString& argument : programArguments)
        words << FileNames::encode(argument);
    std::vector<char*> programArgv;
    for (QByteArray& word : words)
        programArgv.push_back(word.data());
    // The argument vector ends in a null pointer, as main's does, and programArgc does not count
    // it.
    programArgv.push_back(nullptr);
    int programArgc = int(words.size());

    ProgramLaunch::registerFileTypes();
    class App application(programArgc, programArgv.data());
    // The hooks and the event filter come before the launch, so that questions asked and windows
    // shown during start-up are already handled.
    Seams::ScopedHooks seams(answeringHooks());
    WindowManager windowManager;
    application.installEventFilter(&windowManager);
    launch() = std::make_unique<ProgramLaunch>(application, programArgc, programArgv.data());
    // Stays 1 when the event loop ends before the journeys began, so a start-up that quits early
    // counts as a failure.
    int result = 1;
    // The journeys begin once the start-up has returned to the event loop.
    // A script the launch runs as it starts turns the loop while it runs: a
    // deferred deletion waits for the loop it came from, after the script.
    const bool runsScript = programArguments.contains(QStringLiteral("--do-script"));
    QObject::connect(&application, &App::startupFinished, &application, [&, runsScript] {
        const auto begin = [&] {
            QTimer::singleShot(0, &application, [&] {
                // The tests get the executable's own arguments, not the program's; startAgain
                // relies on this to name a single journey.
                result = QTest::qExec(&journeys, argc, argv);
                QCoreApplication::exit(result);
            });
        };
        if (!runsScript)
            return begin();
        auto* afterScript = new QObject(&application);
        QObject::connect(afterScript, &QObject::destroyed, &application, begin);
        afterScript->deleteLater();
    });
    application.exec();
    // The launch was given a reference to the local application, so it must go before that does
    // and not wait for the static's destruction.
    launch().reset();
    // The windows the journeys left open go now, as closing them would let
    // them go, so that a leak check at exit reports only what was lost.
    QList<QPointer<QWidget>> open;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->testAttribute(Qt::WA_DeleteOnClose))
            open.append(window);
    // Deleting one window can delete others it owns. Their guarded pointers are null by then, and
    // deleting null does nothing.
    for (const QPointer<QWidget>& window : std::as_const(open))
        delete window.data();
    // No loop is left to carry out pending deleteLater calls, so they are delivered by hand while
    // the application still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

QWidget* frontWindow()
{
    return WindowList::instance().front();
}

docWindow* frontDocument()
{
    return qobject_cast<docWindow*>(frontWindow());
}

// For "File", "Export", "as Text..." the search starts in the bar's actions, then moves to those
// of the File menu and then to those of the Export menu.
QAction* menuItem(const QStringList& path)
{
    QMenuBar* bar = menuBarOf(frontWindow());
    if (!bar || path.isEmpty())
        return nullptr;
    QList<QAction*> actions = bar->actions();
    QAction* item = nullptr;
    for (const QString& caption : path) {
        item = actionIn(actions, caption);
        if (!item)
            return nullptr;
        if (QMenu* menu = item->menu()) {
            // The menu never really opens, so the signal is sent by hand, and before the actions
            // are read, since its handlers may change them.
            emit menu->aboutToShow();
            actions = menu->actions();
        }
    }
    return item;
}

bool isEnabled(const QStringList& path)
{
    QAction* item = menuItem(path);
    return item && item->isEnabled();
}

// The command runs inside trigger(), so dialogs it opens are answered before this returns and
// their replies must be queued beforehand. An item that opens a submenu is refused.
bool choose(const QStringList& path)
{
    QAction* item = menuItem(path);
    if (!item || !item->isEnabled() || item->menu())
        return false;
    item->trigger();
    return true;
}

bool waitForActive(QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
}

void click(QWidget* widget, QPoint position)
{
    activate(widget->window());
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, position);
}

bool clickSection(docWindow* window, const QString& name)
{
    SectionListBox* list = window ? window->topicsList : nullptr;
    if (!list)
        return false;
    const QList<QTreeWidgetItem*> rows = list->findItems(name, Qt::MatchExactly);
    if (rows.isEmpty())
        return false;
    // Scrolling comes first because the row's rectangle is in viewport coordinates and can be
    // clicked only where it is visible. Item views take their mouse events on the viewport.
    list->scrollToItem(rows.first());
    click(list->viewport(), list->visualItemRect(rows.first()).center());
    return list->currentItem() == rows.first();
}

bool newLineAtEnd(docWindow* window, const QString& section)
{
    // This also turns away a null window, before wpText is used below.
    if (!clickSection(window, section))
        return false;
    click(window->wpText->viewport());
    press(QKeySequence(QStringLiteral("Ctrl+End")));
    press(QKeySequence(Qt::Key_Return));
    return true;
}

void type(const QString& text)
{
    QTest::keyClicks(focusTarget(), text);
}

void press(const QKeySequence& keys)
{
    // Through the window system's window, as a real key press comes.
    QWidget* target = focusTarget();
    // A widget that has never been shown may have no native window yet; the keys are then dropped.
    if (QWindow* window = target ? target->window()->windowHandle() : nullptr)
        QTest::keySequence(window, keys);
}

QString statusLine(docWindow* window)
{
    return window ? window->infoDisplay->property("statusLineText").toString() : QString();
}

QString title(QWidget* window)
{
    // Qt leaves the "[*]" placeholder in windowTitle(), so "Story.qll[*]" comes out as
    // "Story.qll".
    return window ? QString(window->windowTitle()).remove(QStringLiteral("[*]")) : QString();
}

bool showsModified(QWidget* window)
{
    return window && window->isWindowModified();
}

bool clickButton(QWidget* dialog, const QString& caption)
{
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (Mnemonics::plain(button->text()) == caption && button->isEnabled()) {
            button->click();
            return true;
        }
    return false;
}

std::function<int(QDialog*)> pressing(const QString& caption)
{
    return [caption](QDialog* dialog) {
        // A missing or disabled button is noted by its caption. The result is read after the
        // click, since closing the dialog is what sets it.
        if (!clickButton(dialog, caption))
            answers().unanswered << caption;
        return dialog->result();
    };
}

std::function<int(QDialog*)> ticking(const QStringList& sections)
{
    return [sections](QDialog* dialog) {
        auto* range = qobject_cast<RangeDialog*>(dialog);
        if (!range) {
            answers().unanswered << QString::fromLatin1(dialog->metaObject()->className());
            return int(QDialog::Rejected);
        }
        // All marks are cleared first, so only the named rows end up ticked. Column 1 holds the
        // section's name and column 0 its mark.
        clickButton(dialog, QStringLiteral("Uncheck All"));
        for (int row = 0; row < range->ListBox1->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = range->ListBox1->topLevelItem(row);
            if (sections.contains(item->text(1)))
                item->setText(0, RangeDialog::onMark());
        }
        clickButton(dialog, QStringLiteral("OK"));
        return dialog->result();
    };
}

// Takes the first tree list in whatever dialog comes; without a list or a matching row it answers
// Rejected and presses nothing.
std::function<int(QDialog*)> moving(const QString& section, const QString& button)
{
    return [=](QDialog* dialog) {
        auto* list = dialog->findChild<QTreeWidget*>();
        const QList<QTreeWidgetItem*> rows =
            list ? list->findItems(section, Qt::MatchExactly, 0) : QList<QTreeWidgetItem*>();
        if (rows.isEmpty())
            return int(QDialog::Rejected);
        list->setCurrentItem(rows.first());
        clickButton(dialog, button);
        clickButton(dialog, QStringLiteral("Done"));
        return dialog->result();
    };
}

bool endsProgram(const std::function<void()>& action)
{
    // The action runs inside a loop of its own: when it ends the program's
    // event loops, this one returns 0 before its own exit(1) comes due.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        action();
        // Set only after the action has returned, so a program that goes on running reaches
        // exit(1) and the answer is false.
        QTimer::singleShot(0, &loop, [&loop] { loop.exit(1); });
    });
    return loop.exec() == 0;
}

int startAgain(const QString& journey)
{
    // The program that ended gives up its channel and its menu-bar window.
    launch().reset();
    QProcess later;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(laterStartVariable), QStringLiteral("1"));
    later.setProcessEnvironment(environment);
    later.setProcessChannelMode(QProcess::ForwardedChannels);
    // Starts this test executable, not the built program. The wait below serves no events here,
    // and a failed start, a time-out and a crash all give -1.
    later.start(QCoreApplication::applicationFilePath(), {journey});
    if (!later.waitForFinished(60000))
        return -1;
    return later.exitStatus() == QProcess::NormalExit ? later.exitCode() : -1;
}

// Returns without waiting for the start. The caller owns the process and must keep it, since
// destroying a running QProcess kills it.
std::unique_ptr<QProcess> startLaunch(const QStringList& arguments)
{
    auto later = std::make_unique<QProcess>();
    later->setProcessChannelMode(QProcess::ForwardedChannels);
    later->start(QStringLiteral(QUILLET_BINARY), arguments);
    return later;
}

int exitCode(QProcess& later)
{
    // A process that has already ended will not signal again, so waiting for it would only run
    // into the time-out.
    if (later.state() != QProcess::NotRunning) {
        QSignalSpy ended(&later, &QProcess::finished);
        // The spy waits in an event loop, which lets this program respond to the later launch
        // meanwhile.
        if (!ended.wait(30000))
            return -1;
    }
    return later.exitStatus() == QProcess::NormalExit ? later.exitCode() : -1;
}

int launchAgain(const QStringList& arguments)
{
    const std::unique_ptr<QProcess> later = startLaunch(arguments);
    // A process that failed to start is not running either and would pass for an ended one in
    // exitCode, so the start is checked first.
    return later->waitForStarted() ? exitCode(*later) : -1;
}

bool isLaterStart()
{
    return qEnvironmentVariableIsSet(laterStartVariable);
}

QString inHome(const QString& name)
{
    return QDir::homePath() + u'/' + name;
}

QString homeCopy(const QString& fixture)
{
    const QString copy = inHome(fixture);
    // QFile::copy does not overwrite, so a file already there keeps its contents. It carries over
    // the source's permissions, which may be read-only, hence the next line.
    QFile::copy(QStringLiteral(QUILLET_FIXTURES "/e2e/") + fixture, copy);
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

QString sampleCopy(const QString& name)
{
    const QString copy = QDir::homePath() + u'/' + name;
    QFile::copy(QStringLiteral(QUILLET_FIXTURES "/../../resources/res/support/Extras/"
                                                "The Great American Novel (Sample Document).qll"),
                copy);
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

QString writeDocument(const QString& fileName, const QList<Section>& sections)
{
    QByteArray xml = "<root><Version product=\"Quillet Light\" version=\"1.0\"/><SectionData>";
    // Names and texts go in as base64 of their UTF-8, so they need no XML escaping: the text "x"
    // becomes "eA==".
    for (const Section& section : sections)
        xml += "<Section b64=\"T\" name=\"" + section.name.toUtf8().toBase64() +
               "\" cursorStart=\"" + QByteArray::number(section.selStart) + "\" cursorEnd=\"" +
               QByteArray::number(section.selLength) + "\">" + section.text.toUtf8().toBase64() +
               "</Section>";
    const QString path = QDir::homePath() + u'/' + fileName;
    QFile file(path);
    // The folder must exist already. An empty path reports a failure to open or write.
    if (!file.open(QIODevice::WriteOnly) || file.write(xml + "</SectionData></root>") < 0)
        return QString();
    return path;
}

docWindow* openWritten(const QString& fileName, const QList<Section>& sections)
{
    const QString path = writeDocument(fileName, sections);
    // Queued before the command, because the open-file hook takes it while the command runs.
    answers().openFiles << path;
    if (!choose({"File", "Open..."}))
        return nullptr;
    const auto opened = [&path] { return frontDocument() && frontDocument()->document == path; };
    return QTest::qWaitFor(opened) ? frontDocument() : nullptr;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString prefsText()
{
    return QString::fromUtf8(
        fileBytes(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  QStringLiteral("/Quillet Light Prefs.txt")));
}

} // namespace E2E
