/*
 * Wires the pane's conversion, case, paragraph and table commands to menu items by name.
 * addMenuHandlers registers one action per name plus an enabler, and enableItems sets each item's
 * state from the pane as it is at that call. The two sides meet only through the name strings, so
 * a name changed in one place must change in the other. The handlers keep references to the pane,
 * and the enabler to the target as well, so both must outlive them.
 */
#include "conversions/ConversionMenu.h"

#include "conversions/CaseAndParagraphs.h"
#include "conversions/ConversionCommands.h"
#include "conversions/TableOfContents.h"
#include "document/SectionPane.h"
#include "framework/EditField.h"
#include "framework/MenuTarget.h"

#include <QList>

#include <utility>

namespace ConversionMenu {

namespace {

void enableItems(MenuTarget& target, SectionPane& pane)
{
    auto enable = [&target](const char* name, bool condition) {
        target.EnableIfHandled(QString::fromLatin1(name), condition);
    };
    const bool hasText = !pane.paneText().isEmpty();
    // True when a section is shown; it says nothing about selected text, which length covers.
    const bool selected = pane.shownSection() != 0;
    const bool hasLineFeed = pane.paneHasLineFeed();
    const int length = pane.pane().SelLength();
    for (const char* name :
         {"ConvertSmartQuotes", "ConvertDumbQuotes", "ConvertSpaceRuns", "ConvertRemoveEmailQuotes",
          "ConvertStripHTML", "ConvertIndent", "ConvertUnindent"})
        enable(name, hasText);
    // These need text and a shown section, while the group above needs only text.
    for (const char* name :
         {"ConvertFormParagraphs", "ConvertReturnstoDoubleReturns", "ConvertDoubleReturnstoReturn"})
        enable(name, selected && hasText);
    enable("ConvertLineFeedstoReturns", hasLineFeed);
    enable("ConvertStripLineFeeds", hasLineFeed);
    // Case and paragraph commands need a real selection; a bare caret has length 0 and leaves them
    // disabled.
    enable("CaseItem", length > 0);
    enable("ParagraphItem", length > 0);
    enable("InsertTableofContents", selected);
}

} // namespace

void addMenuHandlers(MenuTarget& target, SectionPane& pane)
{
    const QList<std::pair<const char*, const char*>> conversions = {
        {"ConvertIndent", "indent"},
        {"ConvertUnindent", "unindent"},
        {"ConvertFormParagraphs", "form paragraphs"},
        {"ConvertReturnstoDoubleReturns", "return"},
        {"ConvertDoubleReturnstoReturn", "double return"},
        {"ConvertLineFeedstoReturns", "line feed"},
        {"ConvertSpaceRuns", "space runs"},
        {"ConvertRemoveEmailQuotes", "email quotes"},
        {"ConvertStripHTML", "strip HTML"},
        {"ConvertStripLineFeeds", "line feed delete"},
    };
    for (const auto& [name, keyword] : conversions) {
        // The lambda holds its own copy of the keyword, because kind ends with each pass of the
        // loop while the handler runs later.
        const QString kind = QString::fromLatin1(keyword);
        target.AddMenuAction(QString::fromLatin1(name), [&pane, kind] {
            ConversionCommands::conversionFunctions(pane, kind);
        });
    }
    target.AddMenuAction(QStringLiteral("ConvertSmartQuotes"),
                         [&pane] { ConversionCommands::convertQuotes(pane, true); });
    target.AddMenuAction(QStringLiteral("ConvertDumbQuotes"),
                         [&pane] { ConversionCommands::convertQuotes(pane, false); });
    target.AddGroupAction(QStringLiteral("CaseItem"),
                          [&pane](int index) { CaseAndParagraphs::doCase(pane, index); });
    // The undo state is saved first, so that it holds the text as it was before doParagraph
    // changes it.
    target.AddGroupAction(QStringLiteral("ParagraphItem"), [&pane](int index) {
        pane.saveUndo();
        CaseAndParagraphs::doParagraph(pane, index);
    });
    // A table needs a section to land in: with none shown the pane is blank,
    // and what went into it would be lost.
    target.AddMenuAction(QStringLiteral("InsertTableofContents"), [&pane] {
        if (pane.shownSection() != 0)
            TableOfContents::insertTableOfContents(pane);
    });
    target.AddMenuEnabler([&target, &pane] { enableItems(target, pane); });
}

} // namespace ConversionMenu
