#pragma once

class MenuTarget;
class SectionPane;

// The Convert, Case and Paragraph submenus and Insert > Table of Contents on
// the menu target of the window that shows the pane.
namespace ConversionMenu {

// Adds the commands' handlers and their enabling.
void addMenuHandlers(MenuTarget& target, SectionPane& pane);

} // namespace ConversionMenu
