// The Convert submenu: paragraph, line-end, space, indent, e-mail quote and
// HTML conversions, and the two quote conversions.
#include "conversions/ConversionCommands.h"

#include "conversions/TextConversions.h"
#include "document/SectionPane.h"
#include "editing/PaneEdits.h"
#include "framework/EditField.h"
#include "settings/GlobalsModuleSettings.h"

namespace ConversionCommands {

// Converts a snapshot of the pane's text and selection, then puts the result back into the field.
void conversionFunctions(SectionPane& pane, const QString& keyword)
{
    EditField& field = pane.pane();
    pane.saveUndo();
    PaneChange change(pane);
    const TextConversions::Pane before{field.Text(), field.SelStart(), field.SelLength()};
    const TextConversions::Pane after =
        TextConversions::convert(before, keyword, GlobalsModule::gTabWidth);
    // The text goes in before the selection, because the new positions refer to the converted
    // text.
    PaneEdits::replaceChanged(field, after.text);
    field.setSelStart(after.selStart);
    field.setSelLength(after.selLength);
    // Only these keywords, used without a selection, count as a conversion of the whole text; the
    // pane is then stored if the text really changed.
    const bool wholeText =
        before.selLength == 0 &&
        (keyword == QLatin1String("return") || keyword == QLatin1String("double return") ||
         keyword.startsWith(QLatin1String("line feed")));
    if (wholeText && after.text != before.text)
        pane.storePane();
}

void convertQuotes(SectionPane& pane, bool smart)
{
    EditField& field = pane.pane();
    pane.saveUndo();
    const QString text = field.Text();
    const int start = field.SelStart();
    const int length = field.SelLength();
    // No selection and a selection of everything are handled alike, in a single replacement of the
    // whole text.
    if (length == 0 || length == text.size()) {
        // A quote changes for a quote, so the writer's place stays where it was.
        const int top = field.ScrollPosition();
        PaneEdits::replaceKeepingStyles(field, smart ? TextConversions::smartQuotes(text)
                                                     : TextConversions::dumbQuotes(text));
        field.setSelStart(start);
        field.setSelLength(length);
        field.setScrollPosition(top);
        return;
    }
    // The smart conversion gets the whole text along with the range, while the plain one sees just
    // the selected piece, which is joined again with the text around it. Either way an index means
    // the same place in both strings, which the loop below relies on.
    const QString converted = smart ? TextConversions::smartQuotesInSelection(text, start, length)
                                    : text.left(start) +
                                          TextConversions::dumbQuotes(text.mid(start, length)) +
                                          text.mid(start + length);
    int last = -1;
    // Only characters that differ are replaced, one at a time. In a selection from 4 to 8 with
    // changed quotes at 4 and 7, the two between are not touched. Each replacement keeps the
    // length, so later indexes stay right.
    for (int i = start; i < start + length; ++i) {
        if (converted.at(i) == text.at(i))
            continue;
        field.setSelStart(i);
        field.setSelLength(1);
        field.setSelText(QString(converted.at(i)));
        last = i;
    }
    // With nothing changed the selection is set as it was; otherwise it stays where the last
    // replacement left it.
    if (last < 0) {
        field.setSelStart(start);
        field.setSelLength(length);
    }
}

} // namespace ConversionCommands
