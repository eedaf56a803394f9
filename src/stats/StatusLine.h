#pragma once

#include <QString>

class CanvasControl;
class MenuTarget;
class QTimer;
class SectionPane;

// The status line of a document window: the information line with the
// running counts of the pane, the date and the clock, and the commands that
// read or insert through them. The window owns the areas and timers; this
// draws into them and answers their clicks.
class StatusLine
{
public:
    // The window's status areas, and the clock's timer whose period follows
    // the clock's precision.
    struct Controls
    {
        CanvasControl* info = nullptr;
        CanvasControl* date = nullptr;
        CanvasControl* time = nullptr;
        QTimer* clock = nullptr;
    };

    // Wires the areas to their handlers and draws date and time once.
    StatusLine(SectionPane& pane, const Controls& controls);

    // Whether the next update may draw the running counts.
    bool OkayToDrawInfo = false;
    // The running counts last drawn.
    QString bufferedInfo;
    // The date the date area shows.
    QString theDate;

    // Shows a text in the information line while the program is active.
    void drawInfo(const QString& text);
    // Draws the running counts of the pane when they may be drawn.
    void updateStats();
    // After a change in the pane or its settings: the running counts again.
    void updateDisplay();
    // The running counts of the section just brought into the pane.
    void showSectionCounts();
    // Recounts once the writer has rested since the tick typingTime.
    void statsTimer_Action(int typingTime);
    // The time and the date, at the clock's precision.
    void drawClocks();
    // Gathers the counts of the section shown (brief) or of every section
    // and shows them in the statistics window.
    void gatherStats(bool allSections);

    // Inserts the current date or time in a format (0 abbreviated date, 1
    // long date, 2 short date, 3 long time, 4 short time; 5 to 8 the glossary
    // items named as date and time layouts) in place of the pane's selection,
    // taking the undo snapshot only when something is inserted.
    void insertDateOrTime(int format);
    // Field 1 to 4 of the date-format setting (primary date, secondary date,
    // primary time, secondary time); a missing or non-numeric field reads as 0.
    static int dateFormat(int field);

    // The Insert submenu's Date and Time: the primary format, with Option the
    // secondary one.
    bool InsertDate();
    bool InsertTime();
    // "Info (Statistics)...": refreshes the statistics window with brief
    // counts, or closes it when the setting asks the command to toggle it.
    bool UtilitiesInfo();
    // Those three and their enabling on the window's menu target.
    void addMenuHandlers(MenuTarget& target);

private:
    void bindAreas();
    bool infoDisplay_MouseDown();
    void drawDate(const QString& text);
    void drawTime(const QString& text);

    SectionPane& m_pane;
    Controls m_controls;
};
