/*
 * Runs a window's save, close and revert commands and its two periodic timers, handing the writing
 * itself to docFileModule. The window's flags and timers are held by reference, so both sides see
 * each change at once. A timer that fires at a bad moment is turned into a short single-shot poll,
 * and goes back to its full period once its work is done or there is nothing to do. Closing and
 * autosaving meet in DocumentQuestion: while the closing question is open, autosave waits.
 */
#include "window/WindowFileCommands.h"

#include "appvalues/AppServices.h"
#include "dialogs/ConfirmDialog.h"
#include "document/Document.h"
#include "document/SectionPane.h"
#include "framework/MenuTarget.h"
#include "lifecycle/DocumentQuestion.h"
#include "lifecycle/SaveTarget.h"
#include "lifecycle/docFileModule.h"
#include "lifecycle/documentKinds.h"
#include "settings/GlobalsModuleSettings.h"
#include "window/ConfirmSaveDialog.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QTimer>

namespace {

constexpr int pollPeriod = 60; // ms

// Zero minutes turns the timer off; 5 gives a period of 300000 ms. The repeating mode has to be
// set again because holdBack leaves the timer single shot.
void resetTimer(QTimer& timer, int minutes)
{
    if (minutes != 0) {
        timer.setSingleShot(false);
        timer.start(minutes * 60000);
    } else {
        timer.stop();
    }
}

// Holds an action back while the user types or another save or load runs,
// or while asked must wait: the timer fires again shortly and tests again.
bool holdBack(QTimer& timer, int typingTime, bool asked = false)
{
    // With asked true the timer waits whatever mustWait would say.
    if (!asked && !docFileModule::mustWait(typingTime))
        return false;
    // Restarting replaces the full period, so the action is tried again after 60 ms, and again
    // until nothing holds it back.
    timer.setSingleShot(true);
    timer.start(pollPeriod);
    return true;
}

bool anotherWindowShows(const QWidget& window, const QString& path)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const auto* other = qobject_cast<docWindow*>(widget);
        // Hidden windows don't count, nor does the window asking.
        if (other && other != &window && !other->isHidden() &&
            documentKinds::isSameFile(other->document, path))
            return true;
    }
    return false;
}

// "Save", "Cancel" or "Nosave", as the confirm-save dialog answers.
QString askSaveBeforeClosing(const QString& title)
{
    // Lives until the dialog has answered.
    const PalettesAside aside;
    return ConfirmSaveDialog::ask(QStringLiteral("Do you want to save \"") + title +
                                  QStringLiteral("\" before closing?"));
}

} // namespace

// Only stores references, so everything passed in must outlive this object. No timer is started
// here; resetSaveTimer and resetAutobackTimer do that.
WindowFileCommands::WindowFileCommands(QWidget& window, SaveTarget& target, QTimer& autosaveTimer,
                                       QTimer& autoBackTimer, bool& dontSave, QString& saveString,
                                       const int& typingTime)
    : m_window(window), m_target(target), m_autosaveTimer(autosaveTimer),
      m_autoBackTimer(autoBackTimer), m_dontSave(dontSave), m_saveString(saveString),
      m_typingTime(typingTime)
{
}

void WindowFileCommands::addMenuHandlers(MenuTarget& target)
{
    target.AddMenuAction(QStringLiteral("FileSave"), [this] { save(); });
    target.AddMenuAction(QStringLiteral("FileSaveAs"),
                         [this] { docFileModule::doSaveAs(m_target); });
    target.AddMenuAction(QStringLiteral("FileClose"), [this] { m_window.close(); });
    target.AddMenuAction(QStringLiteral("FileRevert"), [this] { revert(); });
    // The conditions are read each time the enabler runs. Revert needs both a file to read again
    // and changes to lose, while Save also works for a document without a file.
    target.AddMenuEnabler([this, &target] {
        target.EnableIfHandled(QStringLiteral("FileClose"));
        target.EnableIfHandled(QStringLiteral("FileSaveAs"));
        target.EnableIfHandled(QStringLiteral("FileSave"), modified());
        target.EnableIfHandled(QStringLiteral("FileRevert"), !file().isEmpty() && modified());
    });
}

const QString& WindowFileCommands::file() const
{
    return m_target.sectionPane().document().document;
}

bool WindowFileCommands::modified() const
{
    return m_target.sectionPane().document().theTextHasChanged;
}

// A document with no file yet goes through Save As, which finds it one.
void WindowFileCommands::save()
{
    if (!file().isEmpty())
        docFileModule::doFileSave(m_target, file());
    else
        docFileModule::doSaveAs(m_target);
}

bool WindowFileCommands::doFileClose()
{
    if (!modified())
        return false;
    // This answer stands when m_dontSave is set, so the close goes ahead without a question.
    QString answer = QStringLiteral("Nosave");
    if (!m_dontSave) {
        // Marks the question as open for autosaveTimer_Action. The mark ends with this block,
        // before doFileClose acts on the answer.
        const DocumentQuestion asking(m_target.sectionPane().document());
        answer = askSaveBeforeClosing(m_target.sectionPane().title());
    }
    return docFileModule::doFileClose(m_target, answer);
}

void WindowFileCommands::revert()
{
    {
        const PalettesAside aside;
        if (!ConfirmDialog::ask(
                &m_window,
                QStringLiteral("This will close the current file and lose all unsaved changes.") +
                    QStringLiteral("\n\nAre you sure you want to do this?")))
            return;
    }
    // Runs after the block above, so the palettes are no longer held aside while the file is read.
    if (AppServices* app = AppServices::current())
        app->revertFile(file());
    // Only a file that was read into a new window replaces this one.
    if (anotherWindowShows(m_window, file())) {
        // Set before close(), so that doFileClose does not ask about changes the user has just
        // agreed to lose.
        m_dontSave = true;
        m_window.close();
    }
}

void WindowFileCommands::resetSaveTimer()
{
    resetTimer(m_autosaveTimer, GlobalsModule::gAutosave);
}

void WindowFileCommands::resetAutobackTimer()
{
    resetTimer(m_autoBackTimer, GlobalsModule::gAutoBackup);
}

void WindowFileCommands::autosaveTimer_Action()
{
    // A firing with nothing to do still returns the timer to its full period,
    // so a timer resumed as single shot never stops for good.
    if (file().isEmpty() || !modified()) {
        resetSaveTimer();
        return;
    }
    // What the user answers about the document decides what is written.
    if (holdBack(m_autosaveTimer, m_typingTime,
                 DocumentQuestion::isOpen(m_target.sectionPane().document())))
        return;
    // Names the write for as long as it runs, and is emptied straight after so that a later manual
    // save does not carry it.
    m_saveString = QStringLiteral("Autosaving ");
    docFileModule::doFileSave(m_target, file());
    m_saveString.clear();
    // Ends any polling: the next autosave comes a full period after this one finished.
    resetSaveTimer();
}

void WindowFileCommands::AutoBackTimer_Action()
{
    // Unlike autosave, a backup is also made when the document has no unsaved changes; only a
    // missing file skips it.
    if (file().isEmpty()) {
        resetAutobackTimer();
        return;
    }
    // An open question about the document does not delay a backup, as asked is left false.
    if (holdBack(m_autoBackTimer, m_typingTime))
        return;
    m_saveString = QStringLiteral("Autobacking up ");
    docFileModule::doAutoBackup(m_target);
    m_saveString.clear();
    resetAutobackTimer();
}
