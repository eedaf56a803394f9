#pragma once

#include "editing/Bookmarks.h"
#include "editing/Links.h"

#include <QString>

#include <functional>
#include <optional>

class MenuTarget;
class SectionPane;

// The editing commands of the Edit, Insert, Type and Utilities menus on the
// menu target of the window that shows the pane: the clipboard commands'
// undo, bookmarks and links, page breaks, lookups, character styles and
// sizes, and copied attributes.
namespace EditingMenu {

// What the commands ask the user, answered by the window's dialogs.
struct Questions
{
    Bookmarks::AskBookmarkName askBookmarkName;
    Links::AskLinkTag askLinkTag;
    // A text size, offering the size shown; none after Cancel.
    std::function<std::optional<int>(int shown)> askTextSize;
    // Whether the user agrees to what the question says.
    std::function<bool(const QString& question)> confirm;
};

// Adds the commands' handlers and their enabling.
void addMenuHandlers(MenuTarget& target, SectionPane& pane, const Questions& questions);

} // namespace EditingMenu
