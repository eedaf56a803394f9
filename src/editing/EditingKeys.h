#pragma once

#include <QString>

class SectionPane;

// The keys that edit the pane's text: deleting by word, smart quotes, moving
// and selecting by line, the glossary keys and the tab.
namespace EditingKeys {

struct Modifiers
{
    bool option = false;
    bool shift = false;
    bool control = false;
};

// Where a move of `kind` ("startline", "endline", "wordforward",
// "wordbackward") from `position` ends in `text`.
int moveCursor(const QString& text, const QString& kind, int position);
// Handles the key of character `code` in the pane; whether it did.
bool keyDown(SectionPane& pane, ushort code, Modifiers modifiers);
// Edit > Swap Characters: the two characters at the caret change places, each
// keeping its style.
void twiddle(SectionPane& pane);

} // namespace EditingKeys
