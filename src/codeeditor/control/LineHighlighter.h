#pragma once

#include <QMap>
#include <QObject>
#include <QTimer>

#include <memory>

class GapBuffer;
class HighlightContext;
class HighlightDefinition;
class LineManager;
class Message;

// Highlights the queued lines in the background: a time-sliced task on the GUI
// thread (a 0 ms timer, a few milliseconds per slice). A changed end context
// flows on to the following lines, and folds whose block markers changed are
// repaired. After each line it sends kind 1 with the line index, and a slice
// that cut lines ends with a repaint of the control; when its queue is empty it
// queues kind 0, unless one is still waiting. Without a definition it only
// empties its queue.
class LineHighlighter : public QObject
{
public:
    static constexpr int KindDone = 0;
    static constexpr int KindLineHighlighted = 1;
    static constexpr int StateRunning = 0;
    static constexpr int StateNotRunning = 4;

    LineHighlighter(std::shared_ptr<HighlightDefinition> definition, QMap<int, bool>* changedLines,
                    const GapBuffer* buffer, LineManager* lines, QObject* parent);

    int State() const { return slice.isActive() ? StateRunning : StateNotRunning; }
    void Run();
    void Kill()
    {
        slice.stop();
        walk = Walk();
    }

    std::shared_ptr<HighlightDefinition> definition;

private:
    void runSlice();
    void highlightQueuedLine(int index, bool foldingsEnabled);
    std::shared_ptr<HighlightContext> highlightLine(int index,
                                                    const std::shared_ptr<HighlightContext>& start);
    void reportLine(int index);
    void repairFold(int index);
    void requeue(int index);
    void stepWalk();
    void reportDone();

    // A changed end context carried on to the following lines, one line a step so
    // that long walks spread over slices. Open: the lines run inside the context
    // until it closes; closed: the lines that ended inside the old context.
    struct Walk
    {
        bool active = false;
        bool open = false;
        int next = 0;
        std::shared_ptr<HighlightContext> running;
        std::shared_ptr<HighlightContext> oldEnd;
    };
    Walk walk;

    QMap<int, bool>* modifiedLines;
    const GapBuffer* buffer;
    LineManager* lines;
    QTimer slice;
    bool linesRecut = false; // lines of this slice still to be shown
    std::weak_ptr<Message> pendingDone;
};
