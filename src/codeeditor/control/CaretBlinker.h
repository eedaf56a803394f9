#pragma once

#include <QPointer>
#include <QTimer>

class CodeEditField;

// Blinks the caret: every 500 ms it turns the caret's phase and has its control
// repaint. Repaints in between (the highlighter's, after a key) keep the phase.
class CaretBlinker : public QTimer
{
public:
    explicit CaretBlinker(CodeEditField* owner);

    // 0 off, 2 repeating.
    int Mode() const { return isActive() ? 2 : 0; }
    void setMode(int mode);
    // A running timer restarts its countdown with the caret shown, so a key
    // or a scroll shows the caret at once for a whole phase.
    void Reset();

private:
    QPointer<CodeEditField> owner;
};
