/*
 * Speaks text through the speech seam and opens web lookups for a word, building each address from
 * a base query in lookupSettings. The speech menu items share one availability test and one
 * caption suffix.
 */
#include "editing/Lookups.h"

#include "editing/lookupSettings.h"
#include "framework/EditField.h"
#include "framework/MenuBar.h"
#include "framework/MenuItem.h"
#include "framework/Seams.h"
#include "framework/SoundSeams.h"

#include <QAction>
#include <QMenu>
#include <QUrl>

namespace {

const QString noSpeechEngine = QStringLiteral(" (no speech engine)");

// The term is the text's last field between blanks.
QUrl queryFor(const QString& base, const QString& text)
{
    // For "a red apple" the term is "apple". Percent-encoding keeps characters such as `&` from
    // being read as part of the query's syntax.
    const QString term = text.section(QLatin1Char(' '), -1);
    return QUrl(base + QString::fromLatin1(QUrl::toPercentEncoding(term)));
}

} // namespace

namespace Lookups {

void speakText(const EditField& pane)
{
    const QString selected = pane.SelText();
    Seams::speak(selected.isEmpty() ? pane.Text() : selected, true);
}

void enableSpeakText(MenuBar& bar, bool hasText)
{
    MenuItem* item = bar.Lookup(QStringLiteral("UtilitiesSpeakText"));
    if (!item)
        return;
    const bool available = Seams::speechAvailable();
    const QString caption = QStringLiteral("Speak &Text");
    // The caption is built anew from its base each time, so repeated calls do not pile up
    // suffixes.
    item->setText(available ? caption : caption + noSpeechEngine);
    item->setEnabled(hasText && available);
}

void addSpeechItem(QMenu* menu, const QString& caption)
{
    const bool available = Seams::speechAvailable();
    menu->addAction(available ? caption : caption + noSpeechEngine)->setEnabled(available);
}

void lookupDef(const QString& text)
{
    Seams::openUrl(queryFor(lookupSettings::dictionaryQuery, text));
}

void lookupSyn(const QString& text)
{
    Seams::openUrl(queryFor(lookupSettings::thesaurusQuery, text));
}

} // namespace Lookups
