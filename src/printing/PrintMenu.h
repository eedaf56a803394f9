#pragma once

class MenuTarget;
class SectionPane;

// Page Setup, Print, Print All and Print Preview on the menu target of the
// window that shows the pane.
namespace PrintMenu {

// Adds the commands' handlers and their enabling.
void addMenuHandlers(MenuTarget& target, SectionPane& pane);

} // namespace PrintMenu
