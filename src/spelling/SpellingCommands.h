#pragma once

class MenuTarget;
class SectionPane;

// The document window's spelling commands, on the pane they check.
namespace SpellingCommands {

// Utilities > Check Spelling: waits for the word lists, or loads them when no
// read was started, and binds the shared palette to the pane.
void checkSpelling(SectionPane& pane);
// Check Spelling and its enabling on the window's menu target.
void addMenuHandlers(MenuTarget& target, SectionPane& pane);

} // namespace SpellingCommands
