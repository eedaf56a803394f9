#pragma once

#include <functional>

class MenuTarget;
class SectionPane;

// Edit > Glossary and the glossary items' submenu on the menu target of the
// window that shows the pane.
namespace GlossaryMenu {

// Adds the commands' handlers and their enabling; editGlossary opens the
// glossary editor.
void addMenuHandlers(MenuTarget& target, SectionPane& pane, std::function<void()> editGlossary);

} // namespace GlossaryMenu
