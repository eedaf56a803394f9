/*
 * Times the caret's blinking and calls back into its control on every tick.
 */
#include "codeeditor/control/CaretBlinker.h"

#include "codeeditor/control/CodeEditField.h"

CaretBlinker::CaretBlinker(CodeEditField* owner) : QTimer(owner), owner(owner)
{
    setInterval(500);
    connect(this, &QTimer::timeout, this, [this] {
        if (this->owner)
            this->owner->blinkCaret();
    });
    start();
}

void CaretBlinker::setMode(int mode)
{
    // Any mode but 0 means on; a timer already running keeps its countdown.
    if (mode == 0)
        stop();
    else if (!isActive())
        start();
}

void CaretBlinker::Reset()
{
    if (!isActive())
        return;
    start();
    if (owner)
        owner->CaretState = true;
}
