/*
 * Recuts queued lines in short timer slices and carries a changed end context down the text. Each
 * slice first advances the current walk, one line a step, and takes the next queued line once no
 * walk is active. A queued line whose old or new end context is set starts a walk, and a walk may
 * put the line where it stops back in the queue. The queue belongs to the caller and is shared
 * through a pointer, so lines can be added to it between slices.
 */
#include "codeeditor/control/LineHighlighter.h"

#include "codeeditor/bus/Message.h"
#include "codeeditor/bus/MessageCenter.h"
#include "codeeditor/control/CodeEditField.h"
#include "codeeditor/lines/LineManager.h"
#include "codeeditor/lines/TextLine.h"

#include <QElapsedTimer>

namespace {
constexpr int kSliceMilliseconds = 4;
}

LineHighlighter::LineHighlighter(std::shared_ptr<HighlightDefinition> definition,
                                 QMap<int, bool>* changedLines, const GapBuffer* buffer,
                                 LineManager* lines, QObject* parent)
    : QObject(parent), definition(std::move(definition)), modifiedLines(changedLines),
      buffer(buffer), lines(lines)
{
    slice.setInterval(0);
    connect(&slice, &QTimer::timeout, this, &LineHighlighter::runSlice);
}

void LineHighlighter::Run()
{
    slice.start();
}

void LineHighlighter::runSlice()
{
    auto* owner = dynamic_cast<CodeEditField*>(parent());
    if (!definition || !owner) {
        modifiedLines->clear();
        slice.stop();
        return;
    }
    const bool foldingsEnabled = owner->EnableLineFoldings();
    QElapsedTimer clock;
    clock.start();
    // Time is checked between steps, so a long line can overrun the slice. What is left waits for
    // the next timeout, as the timer keeps running.
    while ((walk.active || !modifiedLines->isEmpty()) && clock.elapsed() < kSliceMilliseconds) {
        if (walk.active) {
            stepWalk();
            continue;
        }
        // The map is sorted, so the topmost line goes first and its end context is ready for the
        // line below.
        const int index = modifiedLines->firstKey();
        modifiedLines->remove(index);
        highlightQueuedLine(index, foldingsEnabled);
    }
    // The lines just cut must not wait for the caret blink to be shown: a key
    // resets the blink, and the old runs no longer match the typed text.
    if (linesRecut) {
        linesRecut = false;
        owner->Redraw(false);
    }
    if (!walk.active && modifiedLines->isEmpty()) {
        slice.stop();
        reportDone();
    }
}

void LineHighlighter::reportDone()
{
    // One report still waiting on the queue speaks for every run since: a
    // burst of keys leaves one, not one per key.
    if (!pendingDone.expired())
        return;
    auto done = std::make_shared<Message>(this, this);
    done->addInfo(1, KindDone);
    MessageCenter::queueMessage(done);
    // Held weakly, so the pointer expires once the message's other owners have let go of it and
    // the next run may report again.
    pendingDone = done;
}

// The line must exist, as it is used unchecked; stepWalk tests that before calling.
std::shared_ptr<HighlightContext>
LineHighlighter::highlightLine(int index, const std::shared_ptr<HighlightContext>& start)
{
    std::shared_ptr<HighlightContext> end =
        lines->getLine(index)->Highlight(definition.get(), *buffer, start, 0);
    reportLine(index);
    return end;
}

void LineHighlighter::reportLine(int index)
{
    Message message(this, this);
    message.addInfo(1, KindLineHighlighted);
    message.addInfo(2, index);
    MessageCenter::sendMessage(message);
    linesRecut = true;
}

void LineHighlighter::requeue(int index)
{
    modifiedLines->insert(index, true);
    if (auto* owner = dynamic_cast<CodeEditField*>(parent()))
        owner->InvalidateLine(index);
}

void LineHighlighter::repairFold(int index)
{
    const std::shared_ptr<TextLine> line = lines->getLine(index);
    if (!line->isBlockStart && !line->folded)
        return;
    const std::shared_ptr<TextLine> end = lines->getLine(lines->nextBlockEndLine(index, true));
    // A fold is consistent when the start line is folded exactly while its end line is hidden.
    // Folded with a visible end is a mismatch and is toggled, as is a folded line that lost its
    // block start.
    if (end && (line->folded != !end->visible || (line->folded && !line->isBlockStart))) {
        line->isBlockStart = true;
        lines->toggleLineFolding(index);
    }
}

void LineHighlighter::highlightQueuedLine(int index, bool foldingsEnabled)
{
    const std::shared_ptr<TextLine> line = lines->getLine(index);
    if (!line)
        return;
    const std::shared_ptr<TextLine> previous = lines->getLine(index - 1);
    // Must be read before Highlight runs: the walk compares the following lines with the context
    // this line had until now.
    const std::shared_ptr<HighlightContext> oldEnd = line->Context;
    std::shared_ptr<HighlightContext> running =
        line->Highlight(definition.get(), *buffer, previous ? previous->Context : nullptr, 0);
    if (foldingsEnabled)
        repairFold(index);
    reportLine(index);

    if (running || oldEnd) {
        walk.active = true;
        walk.open = bool(running);
        walk.next = index + 1;
        walk.running = running;
        walk.oldEnd = oldEnd;
    }
}

void LineHighlighter::stepWalk()
{
    const int n = walk.next;
    const std::shared_ptr<TextLine> line = lines->getLine(n);
    if (walk.open) {
        if (!line) {
            walk = Walk();
            return;
        }
        ++walk.next;
        // This line already ends in the running context, so it is passed over without a recut.
        if (line->Context == walk.running)
            return;
        walk.running = highlightLine(n, walk.running);
        // It has just been cut with the right start, so a queued entry for it would repeat the
        // work.
        modifiedLines->remove(n);
        if (!walk.running) {
            // The context closed here: the next line starts differently now.
            if (lines->getLine(n + 1))
                requeue(n + 1);
            walk = Walk();
        }
        return;
    }
    if (!line || line->Context != walk.oldEnd) {
        if (line)
            requeue(n);
        walk = Walk();
        return;
    }
    modifiedLines->remove(n);
    walk.running = highlightLine(n, walk.running);
    ++walk.next;
}
