/*
 * Changes a field's text through its selection or its styled text so that the styling around the
 * change survives; the path for equal lengths hands over to the differing-span path when the
 * lengths disagree.
 */
#include "editing/PaneEdits.h"

#include "framework/EditField.h"

namespace PaneEdits {

void replaceChanged(EditField& field, const QString& newText)
{
    const QString old = field.Text();
    if (old == newText)
        return;
    const qsizetype shorter = std::min(old.size(), newText.size());
    qsizetype head = 0;
    while (head < shorter && old.at(head) == newText.at(head))
        ++head;
    // The common tail may not overlap the common head. From "aa" to "aaa" head is 2, so tail stays
    // 0 and one "a" goes in at offset 2.
    qsizetype tail = 0;
    while (tail < shorter - head &&
           old.at(old.size() - 1 - tail) == newText.at(newText.size() - 1 - tail))
        ++tail;
    field.setSelStart(static_cast<int>(head));
    field.setSelLength(static_cast<int>(old.size() - head - tail));
    field.setSelText(newText.mid(head, newText.size() - head - tail));
}

void replaceKeepingStyles(EditField& field, const QString& newText)
{
    const StyledText styled = field.styledText();
    if (styled.Text().size() != newText.size()) {
        replaceChanged(field, newText);
        return;
    }
    StyledText result;
    for (const StyleRun& run : styled.runs())
        result.appendRun(newText.mid(run.start, run.length), run.style);
    field.setStyledText(result);
}

void insertAtCaret(EditField& field, const QString& code)
{
    // Collapsing the selection first keeps the selected text from being overwritten by the code.
    field.setSelLength(0);
    field.setSelText(code);
}

void selectAll(EditField& field)
{
    field.setSelStart(0);
    field.setSelLength(field.Length());
}

} // namespace PaneEdits
