#pragma once

#include <QString>

class MenuTarget;
class QTimer;
class QWidget;
class SaveTarget;

// The file commands of a document window and its save timers: Save, Save As,
// Close and Revert, the question before closing, and the automatic saves and
// backups, through the document's save sequence on the window's save target.
class WindowFileCommands
{
public:
    // The window's own flags: dontSave closes it without asking, saveString
    // says what a write under way is, and typingTime is the tick of the last
    // key, before whose pause no automatic save starts.
    WindowFileCommands(QWidget& window, SaveTarget& target, QTimer& autosaveTimer,
                       QTimer& autoBackTimer, bool& dontSave, QString& saveString,
                       const int& typingTime);

    // Adds the commands' menu handlers and their enabling.
    void addMenuHandlers(MenuTarget& target);

    // Asks whether to save a changed document before it closes and saves it
    // if so; true when the window stays open.
    bool doFileClose();
    // Starts the timers over with the periods of the settings.
    void resetSaveTimer();
    void resetAutobackTimer();
    void autosaveTimer_Action();
    void AutoBackTimer_Action();

private:
    void save();
    void revert();
    const QString& file() const;
    bool modified() const;

    QWidget& m_window;
    SaveTarget& m_target;
    QTimer& m_autosaveTimer;
    QTimer& m_autoBackTimer;
    bool& m_dontSave;
    QString& m_saveString;
    const int& m_typingTime;
};
