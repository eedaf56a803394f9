// The Convert submenu: paragraph, line-end, space, indent, e-mail quote and
// HTML conversions, and the two quote conversions.
#include "document/docWindow.h"

#include "app/GlobalsModule.h"
#include "editing/PaneEdits.h"
#include "conversions/TextConversions.h"
#include "framework/EditField.h"

void docWindow::conversionFunctions(const QString& keyword)
{
    saveUndo();
    doingUndo = true;
    const TextConversions::Pane before{wpText->Text(), wpText->SelStart(), wpText->SelLength()};
    const TextConversions::Pane after =
        TextConversions::convert(before, keyword, GlobalsModule::gTabWidth);
    PaneEdits::replaceChanged(*wpText, after.text);
    wpText->setSelStart(after.selStart);
    wpText->setSelLength(after.selLength);
    const bool wholeText =
        before.selLength == 0 &&
        (keyword == QLatin1String("return") || keyword == QLatin1String("double return") ||
         keyword.startsWith(QLatin1String("line feed")));
    if (wholeText && after.text != before.text)
        storeThePane();
    doingUndo = false;
}

void docWindow::convertQuotes(bool smart)
{
    saveUndo();
    const QString text = wpText->Text();
    const int start = wpText->SelStart();
    const int length = wpText->SelLength();
    if (length == 0 || length == text.size()) {
        PaneEdits::replaceKeepingStyles(*wpText, smart ? TextConversions::smartQuotes(text)
                                                       : TextConversions::dumbQuotes(text));
        return;
    }
    const QString converted = smart ? TextConversions::smartQuotesInSelection(text, start, length)
                                    : text.left(start) +
                                          TextConversions::dumbQuotes(text.mid(start, length)) +
                                          text.mid(start + length);
    int last = -1;
    for (int i = start; i < start + length; ++i) {
        if (converted.at(i) == text.at(i))
            continue;
        wpText->setSelStart(i);
        wpText->setSelLength(1);
        wpText->setSelText(QString(converted.at(i)));
        last = i;
    }
    if (last < 0) {
        wpText->setSelStart(start);
        wpText->setSelLength(length);
    }
}
