// Web look-ups of the last word of the selection, speech, and the pane's
// contextual menu items after the spelling items.
#include "editing/Bookmarks.h"
#include "window/docWindow.h"

#include "app/GlobalsModule.h"
#include "editing/InTextCodes.h"
#include "editing/lookupSettings.h"
#include "framework/EditField.h"
#include "framework/MenuBar.h"
#include "framework/MenuItem.h"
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
#include <QUrl>

namespace {

// Starts with a blank because it is appended straight to a caption.
const QString noSpeechEngine = QStringLiteral(" (no speech engine)");

// The term is the text's last field between blanks.
QUrl queryFor(const QString& base, const QString& text)
{
    // "the open door" looks up "door"; text without a blank is taken whole.
    const QString term = text.section(QLatin1Char(' '), -1);
    // Encoding keeps characters such as & or # from ending the query early. The result is plain
    // ASCII, so the Latin-1 conversion loses nothing: "café" becomes "caf%C3%A9".
    return QUrl(base + QString::fromLatin1(QUrl::toPercentEncoding(term)));
}

// Without a working speech engine the speech items stay disabled and say why.
void addSpeechItem(QMenu* menu, const QString& caption)
{
    // Asked once, so the caption and the enabled state cannot disagree.
    const bool available = Seams::speechAvailable();
    menu->addAction(available ? caption : caption + noSpeechEngine)->setEnabled(available);
}

} // namespace

void docWindow::speakText()
{
    // With nothing selected the whole pane is read aloud.
    const QString selected = wpText->SelText();
    Seams::speak(selected.isEmpty() ? wpText->Text() : selected, true);
}

void docWindow::enableSpeakText(MenuBar& bar, bool hasText)
{
    // A menu bar without this item is left alone.
    MenuItem* item = bar.Lookup(QStringLiteral("UtilitiesSpeakText"));
    if (!item)
        return;
    const bool available = Seams::speechAvailable();
    const QString caption = QStringLiteral("Speak &Text");
    // The caption is rebuilt from the bare text on each call, so the suffix does not pile up and
    // goes away once an engine is available.
    item->setText(available ? caption : caption + noSpeechEngine);
    item->setEnabled(hasText && available);
}

void docWindow::lookupDef(const QString& text)
{
    Seams::openUrl(queryFor(lookupSettings::dictionaryQuery, text));
}

void docWindow::lookupSyn(const QString& text)
{
    Seams::openUrl(queryFor(lookupSettings::thesaurusQuery, text));
}

void docWindow::wpText_ConstructContextualMenu(QMenu* menu)
{
    const int length = wpText->SelLength();
    const int textLength = wpText->Length();
    // The clipboard may hand back no data at all, so the pointer is tested before Paste is
    // offered.
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    if (length > 0)
        menu->addAction(QStringLiteral("Copy"));
    if (clip && clip->hasText())
        menu->addAction(QStringLiteral("Paste"));
    // Select All is left out once the selection already covers the whole text.
    if (length < textLength)
        menu->addAction(QStringLiteral("Select All"));
    // A selection brings its own speech item and the look-ups; without one, only a pane that holds
    // text offers to speak it all.
    if (length > 0) {
        menu->addSeparator();
        addSpeechItem(menu, QStringLiteral("Speak the selected text"));
        menu->addSeparator();
        menu->addAction(QStringLiteral("Lookup Definition on the Internet"));
        menu->addAction(QStringLiteral("Lookup Synonyms on the Internet"));
    } else if (textLength > 0) {
        addSpeechItem(menu, QStringLiteral("Speak the all text"));
    }
    const auto& items = GlobalsModule::gGlossaryItems;
    // Slot 0 is not listed, so a size of 1 means no glossary items and no separator. Empty slots
    // further on are skipped.
    if (items.size() > 1) {
        menu->addSeparator();
        for (int i = 1; i < items.size(); ++i)
            if (items[i])
                menu->addAction(QStringLiteral("Glossary: ") + items[i]->name);
    }
    if (m_doc->bookmarkCount() > 0) {
        menu->addSeparator();
        // Names count from 1 here as well.
        for (int i = 1; i < namedBookmarks.size(); ++i)
            menu->addAction(QStringLiteral("Bookmark: ") + namedBookmarks[i]);
    }
}

// Items are told apart by caption alone, so the texts must match those given when the menu was
// built. A speech caption with the suffix matches nothing here, but such an item is disabled and
// cannot be chosen.
bool docWindow::wpText_ContextualMenuAction(const QString& caption)
{
    if (caption == QLatin1String("Copy")) {
        wpText->copy();
    } else if (caption == QLatin1String("Paste")) {
        wpText->paste();
    } else if (caption == QLatin1String("Select All")) {
        doSelectAll();
    } else if (caption == QLatin1String("Speak the selected text")) {
        Seams::speak(wpText->SelText(), true);
    } else if (caption == QLatin1String("Speak the all text")) {
        Seams::speak(wpText->Text(), true);
    } else if (caption == QLatin1String("Lookup Definition on the Internet")) {
        lookupDef(wpText->SelText());
    } else if (caption == QLatin1String("Lookup Synonyms on the Internet")) {
        lookupSyn(wpText->SelText());
    } else {
        // Everything after the first blank is the name, blanks included: "Glossary: Dear Sir"
        // gives "Dear Sir".
        const QString name = caption.section(QLatin1Char(' '), 1);
        if (caption.contains(QLatin1String("Glossary: "), Qt::CaseInsensitive))
            Glossary::doGlossaryItem(sectionPane(), Glossary::returnGlossaryItem(name));
        if (caption.contains(QLatin1String("Bookmark: "), Qt::CaseInsensitive))
            Bookmarks::bookmarkMenuItem_Action(sectionPane(), name);
    }
    return false;
}
