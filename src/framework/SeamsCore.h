#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QDialog;
class QPrinter;
class QWidget;

// Every place where the program meets the user or the desktop modally, and the
// clock and modifier keys, goes through one function of the seams. Production
// calls Qt; a test installs a hook that answers, records, or drives the dialog,
// so no test ever blocks on exec() or waits on the wall clock.
//
// This part needs no widgets: the hooks, messages and the bell as the document
// model meets them, the clock, the modifier keys, the user's stop request and
// the event loop. Seams.h adds the dialogs, SoundSeams.h speech and sound.
namespace Seams {

struct MessageSpec
{
    QString title;
    QString text;
    QString explanation;
    QStringList buttons{QStringLiteral("OK")}; // left to right as the user reads them
    int defaultButton = 0;                     // index into buttons
    int cancelButton = -1;                     // index answered by Escape, -1 for none
    // A QMessageBox::Icon, held as a number so that this part needs no widgets.
    int icon = 0;
};

struct Hooks
{
    std::function<int(QWidget* parent, const MessageSpec&)> message;
    // A message that does not wait, shown or brought up to date under a key,
    // and whether the one of a key is still open.
    std::function<void(const QString& key, const MessageSpec&)> notice;
    std::function<bool(const QString& key)> noticeShown;
    std::function<void()> beep;
    std::function<int(QDialog*)> runModal;
    std::function<QString(QWidget*, const QString& caption, const QString& filter,
                          const QString& directory)>
        openFile;
    std::function<QString(QWidget*, const QString& caption, const QString& suggestedPath,
                          const QString& filter)>
        saveFile;
    std::function<QString(QWidget*, const QString& caption, const QString& directory)> folder;
    std::function<bool(QColor& color, const QString& prompt)> color;
    std::function<bool(QPrinter*, QWidget*)> printDialog;
    std::function<bool(QPrinter*, QWidget*)> pageSetupDialog;
    std::function<bool(const QUrl&)> openUrl;
    std::function<bool()> optionKey;
    std::function<bool()> commandKey;
    std::function<bool()> shiftKey;
    std::function<qint64()> ticks;
    std::function<qint64()> microseconds;
    std::function<void(const QString& text, bool interrupt)> speak;
    std::function<bool()> speechAvailable;
    std::function<void(const QString& path)> playSound;
};

// The installed hooks; an empty member means the production behaviour.
Hooks& hooks();

// Installs hooks for a scope (a test) and restores the previous set after it.
class ScopedHooks
{
public:
    explicit ScopedHooks(const Hooks& replacement);
    ~ScopedHooks();
    ScopedHooks(const ScopedHooks&) = delete;
    ScopedHooks& operator=(const ScopedHooks&) = delete;

private:
    Hooks m_saved;
};

// The production form of messages and the bell. The widget part of the
// framework fills it in wherever it is linked; a program of the core alone
// writes messages to the error output and rings no bell.
struct Desktop
{
    std::function<int(QWidget* parent, const MessageSpec&)> message;
    std::function<void()> beep;
};
Desktop& desktop();

// Shows a message box and answers the index of the button pressed.
int showMessage(QWidget* parent, const MessageSpec& spec);
// A plain message with one OK button.
void MsgBox(const QString& text, QWidget* parent = nullptr);
void Beep();

// Modifier keys as the program names them: Option is Alt, Command is Ctrl.
bool optionKey();
bool commandKey();
bool shiftKey();

// Sixtieths of a second and microseconds since the program started.
qint64 ticks();
qint64 microseconds();

// The user's stop request: Escape or Ctrl+. pressed since the last call.
// Long loops call it after giving the event loop a turn.
bool userCancelled();
void requestStop();
void clearStop();

// One pass of the event loop, waiting at most waitMs for events.
void doEvents(int waitMs = 0);

// The watch cursor over the program while long work runs; calls nest, and
// each show is matched by a restore.
void showWatchCursor();
void restoreCursor();

// Shows the watch cursor for a scope.
class WatchCursor
{
public:
    WatchCursor() { showWatchCursor(); }
    ~WatchCursor() { restoreCursor(); }
    WatchCursor(const WatchCursor&) = delete;
    WatchCursor& operator=(const WatchCursor&) = delete;
};

} // namespace Seams
