#pragma once

#include <QString>

class SectionPane;

// What saving needs of the window that shows a document, beyond its pane:
// the driver's write of it, the file to save as, its title and timers.
class SaveTarget
{
public:
    virtual ~SaveTarget() = default;

    virtual SectionPane& sectionPane() = 0;
    // True while the write under way is an automatic one.
    virtual bool autoSaving() const = 0;
    // Writes the document into the file in the Light format; answers the
    // driver's error text, empty on success, which the window keeps. A write
    // without error restarts the auto-save period.
    virtual QString write(const QString& file) = 0;
    // Asks for the file to save as, proposing a name; empty when cancelled.
    virtual QString askSaveFile(const QString& proposed) = 0;
    // Whether another open window shows the document of that file.
    virtual bool shownElsewhere(const QString& file) const = 0;
    // Titles the window after its document's file.
    virtual void setTitle(const QString& title) = 0;
    // Restarts the backup period.
    virtual void resetAutobackTimer() = 0;
};
