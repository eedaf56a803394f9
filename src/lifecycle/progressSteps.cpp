/*
 * Forwards to one progress window, remembered from start to stop; with none remembered, a step or
 * a stop does nothing.
 */
#include "lifecycle/progressSteps.h"

#include "app/progressWindow.h"

#include <QPointer>

namespace progressSteps {

namespace {

// Turns null by itself if the window is destroyed. The word "class" is needed, as a function of
// the same name hides the type.
QPointer<class progressWindow> shown;

} // namespace

void startProgress(const QString& title, const QString& label, int maximum)
{
    shown = progressWindow();
    shown->startProgress(title, label, maximum);
}

void updateProgress(const QString& label, int step)
{
    if (shown)
        shown->updateProgress(label, step);
}

void stopProgress()
{
    if (shown)
        shown->stopProgress();
    shown = nullptr;
}

bool running()
{
    return shown && shown->inited;
}

} // namespace progressSteps
