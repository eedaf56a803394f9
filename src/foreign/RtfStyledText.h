#pragma once

#include "foreign/RtfState.h"
#include "foreign/RtfTarget.h"
#include "framework/StyledText.h"

// A receiver of the RTF reader that collects styled text: the text written
// under one character state goes in as one run when the next state arrives.
// It keeps what a styled edit field keeps: font, whole-point size, colour,
// bold, italic, underline, outline, shadow, extended or condensed spacing
// and paragraph alignment; capitals and small capitals change the letters
// themselves.
class RtfStyledText : public RtfTarget
{
public:
    void SetState(const RtfState& state) override;
    void Write(const QString& text) override { m_buffer += text; }
    bool Preprocess() override;
    bool Postprocess() override;
    void Export(RtfTarget& receiver) override;

    const StyledText& styledText() const { return m_styled; }
    QString Text() const { return m_styled.Text(); }
    // Takes styled text to replay with Export.
    void setStyledText(const StyledText& styled) { m_styled = styled; }

    // The run style a state gives, and the state that describes a run style.
    static TextStyle styleOf(const RtfState& state);
    static RtfState stateOf(const TextStyle& style, Qt::Alignment alignment);

private:
    void WriteBuffer();
    void append(const QString& text, const TextStyle& style);
    void commitAlignment();

    StyledText m_styled;
    RtfState m_currentstate;
    bool m_stateApplied = false; // false: text goes in in the field's default style
    QString m_buffer;
    int m_paragraph = 0;
    int m_alignment = 1; // of the paragraph at the insertion point
};
