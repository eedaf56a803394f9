#pragma once

#include <QStringList>

#include <functional>
#include <optional>

class HTMLPrefsClass;
class MenuTarget;
class SectionPane;

// Export as Text, Export as HTML and Mark as HTML on the menu target of the
// window that shows the pane.
namespace ExportMenu {

// Asks for the HTML settings of an export, offering the settings shown and
// the template pairs by name, the file options only for several sections;
// none after Cancel.
using AskHTMLSettings = std::function<std::optional<HTMLPrefsClass>(
    const HTMLPrefsClass& shown, const QStringList& templates, bool severalSections)>;

// Adds the commands' handlers and their enabling.
void addMenuHandlers(MenuTarget& target, SectionPane& pane, AskHTMLSettings askSettings);

} // namespace ExportMenu
