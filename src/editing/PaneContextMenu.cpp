/*
 * Builds the pane's context menu and carries out the item chosen from it. The two halves are
 * joined only by caption: construct() adds plain text items without handlers, and action()
 * compares the chosen caption with the same strings. A caption changed in one must be changed in
 * the other. What is offered depends on the selection, the clipboard, the glossary and the
 * document's bookmarks at the moment the menu is built.
 */
#include "editing/PaneContextMenu.h"

#include "document/Document.h"
#include "document/SectionPane.h"
#include "editing/Bookmarks.h"
#include "editing/Lookups.h"
#include "editing/PaneEdits.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "framework/SoundSeams.h"
#include "glossary/Glossary.h"
#include "glossary/glossaryObjectClass.h"
#include "settings/GlobalsModuleSettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>

namespace PaneContextMenu {

void construct(SectionPane& pane, QMenu* menu)
{
    const EditField& field = pane.pane();
    const int length = field.SelLength();
    const int textLength = field.Length();
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    if (length > 0)
        menu->addAction(QStringLiteral("Copy"));
    if (clip && clip->hasText())
        menu->addAction(QStringLiteral("Paste"));
    // Left out when everything is selected, and also for an empty pane, where both lengths are 0.
    if (length < textLength)
        menu->addAction(QStringLiteral("Select All"));
    if (length > 0) {
        menu->addSeparator();
        Lookups::addSpeechItem(menu, QStringLiteral("Speak the selected text"));
        menu->addSeparator();
        menu->addAction(QStringLiteral("Lookup Definition on the Internet"));
        menu->addAction(QStringLiteral("Lookup Synonyms on the Internet"));
    } else if (textLength > 0) {
        Lookups::addSpeechItem(menu, QStringLiteral("Speak the all text"));
    }
    const auto& items = GlobalsModule::gGlossaryItems;
    // Glossary items start at slot 1, so a list of size 1 has none to show and gets no separator;
    // null slots are passed over.
    if (items.size() > 1) {
        menu->addSeparator();
        for (int i = 1; i < items.size(); ++i)
            if (items[i])
                menu->addAction(QStringLiteral("Glossary: ") + items[i]->name);
    }
    const Document& doc = pane.document();
    if (doc.bookmarkCount() > 0) {
        menu->addSeparator();
        for (int i = 1; i < doc.namedBookmarks.size(); ++i)
            menu->addAction(QStringLiteral("Bookmark: ") + doc.namedBookmarks[i]);
    }
}

void action(SectionPane& pane, const QString& caption)
{
    EditField& field = pane.pane();
    if (caption == QLatin1String("Copy")) {
        field.copy();
    } else if (caption == QLatin1String("Paste")) {
        field.paste();
    } else if (caption == QLatin1String("Select All")) {
        PaneEdits::selectAll(field);
    } else if (caption == QLatin1String("Speak the selected text")) {
        Seams::speak(field.SelText(), true);
    } else if (caption == QLatin1String("Speak the all text")) {
        Seams::speak(field.Text(), true);
    } else if (caption == QLatin1String("Lookup Definition on the Internet")) {
        Lookups::lookupDef(field.SelText());
    } else if (caption == QLatin1String("Lookup Synonyms on the Internet")) {
        Lookups::lookupSyn(field.SelText());
    } else {
        // Cuts off the first word, the prefix, and keeps all that follows, blanks included:
        // "Glossary: kind regards" gives "kind regards". The prefixes must therefore stay a single
        // word followed by one blank.
        const QString name = caption.section(QLatin1Char(' '), 1);
        if (caption.contains(QLatin1String("Glossary: "), Qt::CaseInsensitive))
            Glossary::doGlossaryItem(pane, Glossary::returnGlossaryItem(name));
        if (caption.contains(QLatin1String("Bookmark: "), Qt::CaseInsensitive))
            Bookmarks::bookmarkMenuItem_Action(pane, name);
    }
}

} // namespace PaneContextMenu
