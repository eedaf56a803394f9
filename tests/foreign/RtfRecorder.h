#pragma once

#include "foreign/RtfState.h"
#include "foreign/RtfTarget.h"

#include <QList>
#include <QString>

// A receiver that records what the reader hands it: the text, and the state
// in force for each character.
class RtfRecorder : public RtfTarget
{
public:
    void SetState(const RtfState& state) override
    {
        ++stateCalls;
        current = state;
    }
    void Write(const QString& text) override
    {
        this->text += text;
        for (qsizetype i = 0; i < text.size(); ++i)
            states.append(current);
    }
    bool Preprocess() override
    {
        ++preprocessCalls;
        return acceptPreprocess;
    }
    bool Postprocess() override
    {
        ++postprocessCalls;
        return true;
    }
    void Export(RtfTarget&) override {}

    QString text;
    QList<RtfState> states; // one per character of text
    RtfState current;
    int stateCalls = 0;
    int preprocessCalls = 0;
    int postprocessCalls = 0;
    bool acceptPreprocess = true;
};
