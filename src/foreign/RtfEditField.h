#pragma once

#include "foreign/RtfStyledText.h"
#include "foreign/RtfTarget.h"
#include "framework/EditField.h"

// The hidden edit field of a document window that receives an RTF import.
// The styled text is collected while the reader runs and goes into the field
// in one piece at the end; the importing commands then take its Text.
class RtfEditField : public EditField, public RtfTarget
{
    Q_OBJECT

public:
    explicit RtfEditField(QWidget* parent = nullptr);

    void SetState(const RtfState& state) override { m_collected.SetState(state); }
    void Write(const QString& text) override { m_collected.Write(text); }
    bool Preprocess() override;
    bool Postprocess() override;
    // Replays the field's styled text into another receiver.
    void Export(RtfTarget& receiver) override;

private:
    RtfStyledText m_collected;
    int m_oldtop = 0;
};
