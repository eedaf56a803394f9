#pragma once

#include <QPointer>
#include <QTimer>

class CodeEditField;

// Blinks the caret: every 500 ms it asks its control to repaint when the caret
// line is in view; the paint flips the caret's phase.
class CaretBlinker : public QTimer
{
public:
    explicit CaretBlinker(CodeEditField* owner);

    // 0 off, 2 repeating.
    int Mode() const { return isActive() ? 2 : 0; }
    void setMode(int mode);
    // Restarts the countdown of a running timer.
    void Reset();

private:
    QPointer<CodeEditField> owner;
};
