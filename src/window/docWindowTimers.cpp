#include "window/docWindow.h"

#include "lifecycle/DocumentQuestion.h"
#include "lifecycle/docFileModule.h"
#include "settings/GlobalsModuleSettings.h"
#include "window/WindowSaveTarget.h"

#include <QTimer>

namespace {

constexpr int pollPeriod = 60; // ms

void resetTimer(QTimer* timer, int minutes)
{
    if (minutes != 0) {
        timer->setSingleShot(false);
        timer->start(minutes * 60000);
    } else {
        timer->stop();
    }
}

// Holds an action back while the user types or another save or load runs,
// or while asked must wait: the timer fires again shortly and tests again.
bool holdBack(QTimer* timer, int typingTime, bool asked = false)
{
    if (!asked && !docFileModule::mustWait(typingTime))
        return false;
    timer->setSingleShot(true);
    timer->start(pollPeriod);
    return true;
}

} // namespace

void docWindow::resetSaveTimer()
{
    resetTimer(autosaveTimer, GlobalsModule::gAutosave);
}

void docWindow::resetAutobackTimer()
{
    resetTimer(AutoBackTimer, GlobalsModule::gAutoBackup);
}

void docWindow::autosaveTimer_Action()
{
    // A firing with nothing to do still returns the timer to its full period,
    // so a timer resumed as single shot never stops for good.
    if (document.isEmpty() || !textHasChanged()) {
        resetSaveTimer();
        return;
    }
    // What the user answers about the document decides what is written.
    if (holdBack(autosaveTimer, typingTime, DocumentQuestion::isOpen(doc())))
        return;
    saveString = QStringLiteral("Autosaving ");
    WindowSaveTarget target(*this);
    docFileModule::doFileSave(target, document);
    saveString.clear();
    resetSaveTimer();
}

void docWindow::AutoBackTimer_Action()
{
    if (document.isEmpty()) {
        resetAutobackTimer();
        return;
    }
    if (holdBack(AutoBackTimer, typingTime))
        return;
    saveString = QStringLiteral("Autobacking up ");
    WindowSaveTarget target(*this);
    docFileModule::doAutoBackup(target);
    saveString.clear();
    resetAutobackTimer();
}
