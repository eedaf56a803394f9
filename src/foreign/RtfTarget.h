#pragma once

#include <QString>

class RtfState;

// The receiver of the RTF reader: text in Unicode, and after every control
// word a copy of the current character state, which applies to the text
// written after it.
class RtfTarget
{
public:
    virtual ~RtfTarget() = default;

    virtual void SetState(const RtfState& state) = 0;
    virtual void Write(const QString& text) = 0;
    // Called once before reading; false makes the parse end at once.
    virtual bool Preprocess() = 0;
    // Called once after reading; completes the text.
    virtual bool Postprocess() = 0;
    // Replays the styled text the receiver holds into another receiver.
    virtual void Export(RtfTarget& receiver) = 0;
};
