#pragma once

class docWindow;
class QString;

// The status line of a document window: the information line, the date and
// the clock. Binds the window's status canvases and timers and carries the
// commands that read or insert through them.
namespace StatusLine {

// Wires the information, date and time canvases and the clock and statistics
// timers of a window to their handlers, and draws date and time once.
void bind(docWindow& window);

// Inserts the current date or time in a format (0 abbreviated date, 1 long
// date, 2 short date, 3 long time, 4 short time; 5 to 8 the glossary items
// named as date and time layouts) in place of the pane's selection, taking
// the undo snapshot only when something is inserted.
void insertDateOrTime(docWindow& window, int format);

// Field 1 to 4 of the date-format setting (primary date, secondary date,
// primary time, secondary time); a missing or non-numeric field reads as 0.
int dateFormat(int field);

// The Insert submenu's Date and Time: the primary format, with Option the
// secondary one.
bool InsertDate(docWindow& window);
bool InsertTime(docWindow& window);

// "Info (Statistics)...": refreshes the statistics window with brief counts,
// or closes it when the setting asks the command to toggle it.
bool UtilitiesInfo(docWindow& window);

// The total length in characters of the window's sections.
int returnTotalBytes(docWindow& window);

// Draws a text into the date or the time area, repainting only on a change.
void drawDate(docWindow& window, const QString& text);
void drawTime(docWindow& window, const QString& text);

} // namespace StatusLine
