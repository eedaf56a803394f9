#pragma once

#include <functional>

class MenuTarget;
class SectionPane;
class StatusLine;

// File > Preferences and Document Preferences of a document window: the
// preference windows, and what follows their saving in the document, the
// statistics and the preferences file.
class PreferenceCommands
{
public:
    PreferenceCommands(SectionPane& pane, StatusLine& status) : m_pane(pane), m_status(status) {}

    // Adds the commands' menu handlers and their enabling.
    void addMenuHandlers(MenuTarget& target);

    bool filePreferences();
    bool fileDocumentPreferences();

    // After the application's preferences were saved: the statistics timer
    // and the section lists of every window follow them.
    std::function<void()> applyToWindows;
    // After either preference window saved: the save and backup timers
    // restart with their new periods.
    std::function<void()> restartTimers;

private:
    void applySavedSettings();

    SectionPane& m_pane;
    StatusLine& m_status;
};
