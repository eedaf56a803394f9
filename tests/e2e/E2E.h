#pragma once

// The end-to-end harness: the real program started as main starts it, driven
// only through what a user touches, with every modal answered through the
// framework's seams.

#include <QColor>
#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QAction;
class QProcess;
class QObject;
class QWidget;
class docWindow;

namespace E2E {

// What the seams answer, and what they saw. Each queue is taken from the
// front; an empty queue answers as a user who cancels would.
struct Answers
{
    QStringList buttons;   // the caption of the button pressed in the next message box
    QStringList openFiles; // paths chosen in the next open-file dialogs
    QStringList saveFiles; // paths chosen in the next save-file dialogs
    QStringList folders;   // folders chosen in the next folder dialogs
    QList<QColor> colors;  // colours picked in the next colour pickers
    QList<std::function<int(QDialog*)>> dialogs; // drive the next modal dialogs
    // Runs while the next message box is open, before it is answered: what
    // happens while the user takes their time over a question.
    std::function<void()> whileAsked;

    QStringList messages;     // texts of the message boxes shown
    QStringList explanations; // the smaller text under each, empty where none
    QStringList unanswered;   // modal dialogs nobody answered, by class
    QList<QUrl> urls;         // what was handed to the desktop
    QStringList spoken;       // texts given to the speech engine
    QStringList sounds;       // sound files played
    // Messages that do not wait, each time one is shown or brought up to
    // date, and the keys of those still open (a journey closes one by
    // taking its key out).
    QStringList notices;
    QStringList noticeExplanations;
    QStringList openNotices;
    int beeps = 0;
    bool option = false;  // the Option (Alt) key is held
    bool command = false; // the Command (Ctrl) key is held
    qint64 ticks = 0;     // the program's clock, in sixtieths of a second
    // Where each file or folder chooser started: a folder, or a suggested file.
    QStringList chooserStarts;
};

// The answers of the running journey; cleared between journeys.
Answers& answers();

// Starts the program with the arguments after the program's name, then runs
// the journeys of the test object inside its event loop, and answers their
// result. The test object's slots "init" and "cleanup" stay its own.
int runProgram(QObject& journeys, const QStringList& programArguments, int argc, char** argv);

// The window in front and the front document window, or nullptr.
QWidget* frontWindow();
docWindow* frontDocument();

// A menu item of the front window's menu bar by its captions, menu first
// ("File", "Export", "as Text..."); each menu along the way is brought up to
// date as it is when it opens. nullptr when there is no such item.
QAction* menuItem(const QStringList& path);
// Whether the item is there and enabled.
bool isEnabled(const QStringList& path);
// Chooses an enabled item; false when it is missing or disabled.
bool choose(const QStringList& path);

// A left click on a widget of a window, which first becomes the active one;
// at the widget's centre unless a position is given.
void click(QWidget* widget, QPoint position = QPoint());
// Clicks the row of a section in a document window's section list; false
// when there is no such row or the click did not select it.
bool clickSection(docWindow* window, const QString& name);
// Clicks the section, then its text, and begins a new line after its end,
// where typing goes; false when the section's row could not be clicked.
bool newLineAtEnd(docWindow* window, const QString& section);
// Waits until the window takes the keys. Qt counts a window active while a
// window it owns (a dialog, a palette) has the focus, so waiting for an
// active window in QTest's way does not tell.
bool waitForActive(QWidget* window);
// Typing goes to the focused widget of the front window; shortcuts and other
// keys to its window, as the window system delivers them.
void type(const QString& text);
void press(const QKeySequence& keys);

// The status line of a document window, as it reads.
QString statusLine(docWindow* window);
// A window's title without the modified mark, and whether the mark shows.
QString title(QWidget* window);
bool showsModified(QWidget* window);

// Drives a modal dialog: presses the button of a caption.
bool clickButton(QWidget* dialog, const QString& caption);
// A dialog driver that presses a button and answers the dialog's result.
std::function<int(QDialog*)> pressing(const QString& caption);
// A driver of the section range dialog: only the named sections ticked, then OK.
std::function<int(QDialog*)> ticking(const QStringList& sections);

// A driver of the rearranging dialog: the section's row, one button, Done.
std::function<int(QDialog*)> moving(const QString& section, const QString& button);

// Runs an action and answers whether it ended the program's event loop, as
// Quit does.
bool endsProgram(const std::function<void()>& action);
// After the program ended: starts it again in a new process with the same
// private home, running only the named journey there. Answers its exit code.
int startAgain(const QString& journey);
// True in the process that startAgain made.
bool isLaterStart();

// Launches the built program once more with the arguments, as the desktop
// does when a file is opened while the program runs, serving this one
// meanwhile. Answers the later launch's exit code, -1 when it did not end.
int launchAgain(const QStringList& arguments);
// The same in two steps, for launches that run side by side: starts one, and
// serves this program until it ends, answering its exit code.
std::unique_ptr<QProcess> startLaunch(const QStringList& arguments);
int exitCode(QProcess& later);

// The path of a file in the private home.
QString inHome(const QString& name);
// A writable copy of a file of tests/fixtures/e2e in the private home; its path.
QString homeCopy(const QString& fixture);
// A writable copy of the shipped sample document in the private home, under
// the given name; its path.
QString sampleCopy(const QString& name);
// A section of a document file that a journey writes.
struct Section
{
    QString name;
    QString text; // CR line ends, as the program keeps them
    int selStart = 0;
    int selLength = 0;
};
// Writes a document of the sections in the program's own format into the
// private home; its path.
QString writeDocument(const QString& fileName, const QList<Section>& sections);
// Opens a document of the sections through File > Open; its window, or
// nullptr when it did not come to the front.
docWindow* openWritten(const QString& fileName, const QList<Section>& sections);
// Reads a whole file, empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// The preferences file of the private home as text.
QString prefsText();

} // namespace E2E

// The entry of an end-to-end executable. The class may declare a static
// QStringList commandLine() with the arguments the program is started with.
#define QUILLET_E2E_MAIN(TestClass)                                                                \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        TestClass journeys;                                                                        \
        return E2E::runProgram(journeys, TestClass::commandLine(), argc, argv);                    \
    }
