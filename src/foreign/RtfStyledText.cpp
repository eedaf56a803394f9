/*
 * Turns RTF character states and text into styled runs, and replays such runs to another receiver.
 * Written text waits in a buffer until the next state or the end of reading, then goes in under
 * the state that was current when it was written. Preprocess has to come before the first text and
 * Postprocess after the last, or the final run and its paragraph's alignment are lost.
 */
#include "foreign/RtfStyledText.h"

#include "framework/Seams.h"

#include <cmath>

namespace {

// Sizes beyond this are not sensible for text and only burden the layout.
constexpr double kLargestSize = 1638;

Qt::Alignment qtAlignment(int alignment)
{
    switch (alignment) {
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

// "System" leaves the style's font unset, and stateOf turns an unset font back into "System".
// Sizes are cut to whole points: 12.5 gives 12, 5000 gives 1638, and 0.5 gives 0, which stateOf
// reads as no size and replaces with the state's default of 12.
TextStyle RtfStyledText::styleOf(const RtfState& state)
{
    TextStyle style;
    if (state.font.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0)
        style.font = state.font;
    const double size = std::floor(state.textsize);
    style.size = size >= 1 ? qMin(size, kLargestSize) : 0;
    style.bold = state.bold;
    style.italic = state.italic;
    style.underline = state.underline;
    style.outline = state.outline;
    style.shadow = state.shadow;
    style.spacing = state.expanded > 0 ? 1 : state.expanded < 0 ? -1 : 0;
    style.color = state.foregroundcolor;
    return style;
}

RtfState RtfStyledText::stateOf(const TextStyle& style, Qt::Alignment alignment)
{
    RtfState state;
    if (!style.font.isEmpty())
        state.font = style.font;
    if (style.size > 0)
        state.textsize = style.size;
    state.bold = style.bold;
    state.italic = style.italic;
    state.underline = style.underline;
    state.outline = style.outline;
    state.shadow = style.shadow;
    // Only the direction of the spacing survives in a style, so a fixed 3 points stands for it;
    // styleOf maps either sign back to 1 or -1.
    state.expanded = style.spacing > 0 ? 3 : style.spacing < 0 ? -3 : 0;
    state.foregroundcolor = style.color;
    state.alignment = alignment & Qt::AlignHCenter ? 2 : alignment & Qt::AlignRight ? 3 : 1;
    return state;
}

bool RtfStyledText::Preprocess()
{
    m_styled.clear();
    m_currentstate = RtfState();
    m_stateApplied = false;
    m_buffer.clear();
    m_paragraph = 0;
    m_alignment = 1;
    return true;
}

bool RtfStyledText::Postprocess()
{
    WriteBuffer();
    commitAlignment();
    return true;
}

void RtfStyledText::SetState(const RtfState& state)
{
    // The buffered text belongs to the outgoing state, so it must go in before the state and
    // alignment are replaced.
    WriteBuffer();
    m_currentstate = state;
    m_stateApplied = true;
    // Justified text is shown left-aligned.
    m_alignment = state.alignment < 4 ? state.alignment : 1;
}

void RtfStyledText::commitAlignment()
{
    if (m_alignment != 1)
        m_styled.setAlignment(m_paragraph, qtAlignment(m_alignment));
}

void RtfStyledText::append(const QString& text, const TextStyle& style)
{
    // New paragraphs take the alignment of the one they are split from.
    for (QChar c : text) {
        if (c == u'\r') {
            // The carriage return ends its paragraph, so the alignment is set under the old number
            // before counting on.
            commitAlignment();
            ++m_paragraph;
        }
    }
    m_styled.appendRun(text, style);
}

void RtfStyledText::WriteBuffer()
{
    if (m_buffer.isEmpty())
        return;
    const TextStyle style = m_stateApplied ? styleOf(m_currentstate) : TextStyle();
    if (m_currentstate.smallcapitals) {
        TextStyle small = style;
        const int size = int(style.size);
        // Size 12 gives 52 / 5 = 10, and an unset size of 0 stays 0.
        small.size = (size * 4 + 4) / 5; // the whole points not below 0.8 of the size
        for (QChar c : std::as_const(m_buffer)) {
            const QString letter(c);
            const QString upper = letter.toUpper();
            // Letters that uppercasing changes are set small; capitals, digits and spaces come out
            // the same and keep the full size.
            append(upper, upper != letter ? small : style);
        }
    } else if (m_currentstate.capitals) {
        append(m_buffer.toUpper(), style);
    } else {
        append(m_buffer, style);
    }
    m_buffer.clear();
}

void RtfStyledText::Export(RtfTarget& receiver)
{
    if (!receiver.Preprocess())
        return;
    const QString& text = m_styled.Text();
    const QList<StyleRun>& runs = m_styled.runs();
    if (runs.isEmpty()) {
        receiver.SetState(stateOf(TextStyle(), Qt::AlignLeft));
        receiver.Write(text);
        receiver.Postprocess();
        return;
    }
    // A new state wherever the style or the paragraph alignment changes.
    int paragraph = 0;
    RtfState last;
    bool first = true;
    for (const StyleRun& run : runs) {
        int position = run.start;
        const int end = run.start + run.length;
        while (position < end) {
            if (Seams::userCancelled()) {
                receiver.Postprocess();
                return;
            }
            // A piece ends after a carriage return or at the run's end, so each has one alignment.
            // A run "ab\rcd" goes out as "ab\r" with the first paragraph's alignment and "cd" with
            // the next one's.
            const int lineEnd = int(text.indexOf(u'\r', position));
            const int pieceEnd = lineEnd < 0 || lineEnd >= end ? end : lineEnd + 1;
            const RtfState state = stateOf(run.style, m_styled.alignment(paragraph));
            if (first || !(state == last)) {
                receiver.SetState(state);
                last = state;
                first = false;
            }
            receiver.Write(text.mid(position, pieceEnd - position));
            if (pieceEnd == lineEnd + 1)
                ++paragraph;
            position = pieceEnd;
        }
    }
    receiver.Postprocess();
}
