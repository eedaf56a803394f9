#pragma once

#include <QString>

class EditField;
class MenuBar;
class QMenu;

// Speaking the pane's text and looking up the last word of a text on the web.
namespace Lookups {

// Speaks the selection, or the whole section shown when nothing is selected.
void speakText(const EditField& pane);
// Utilities > Speak Text is enabled with text to speak and a speech engine;
// without an engine its caption says why.
void enableSpeakText(MenuBar& bar, bool hasText);
// Adds a speech item to a menu, disabled and saying why without an engine.
void addSpeechItem(QMenu* menu, const QString& caption);
void lookupDef(const QString& text);
void lookupSyn(const QString& text);

} // namespace Lookups
