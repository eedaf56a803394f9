#pragma once

class QFont;

// The fonts the program's windows share, apart from the layouts so that what
// only draws text (the status line) needs no widgets.
namespace DialogLayout {

// The small font of captions inside groups, hints and strips: the
// application's font a little smaller, and plain. (The platform's smallest
// readable font can be larger than the application's own.)
QFont smallFont();

// The font given, plain: a control inside a bold group box keeps a plain
// face only when its font says so.
QFont plain(QFont font);

} // namespace DialogLayout
