#pragma once

#include <QString>

class QMenu;
class SectionPane;

// The editing pane's contextual menu after the spelling items: the clipboard,
// speech, web look-ups, glossary items and bookmarks.
namespace PaneContextMenu {

void construct(SectionPane& pane, QMenu* menu);
// Carries out the item with the caption.
void action(SectionPane& pane, const QString& caption);

} // namespace PaneContextMenu
