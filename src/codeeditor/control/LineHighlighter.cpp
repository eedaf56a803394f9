#include "codeeditor/control/LineHighlighter.h"

#include "codeeditor/bus/Message.h"
#include "codeeditor/bus/MessageCenter.h"
#include "codeeditor/lines/LineManager.h"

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
    if (!definition) {
        modifiedLines->clear();
        slice.stop();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (!modifiedLines->isEmpty() && clock.elapsed() < kSliceMilliseconds) {
        const int index = modifiedLines->firstKey();
        modifiedLines->remove(index);
        const std::shared_ptr<TextLine> line = lines->getLine(index);
        if (!line)
            continue;
        const std::shared_ptr<TextLine> previous = lines->getLine(index - 1);
        line->Highlight(definition.get(), *buffer, previous ? previous->Context : nullptr, 0);
        Message message(this, this);
        message.addInfo(1, KindLineHighlighted);
        message.addInfo(2, index);
        MessageCenter::sendMessage(message);
    }
    if (modifiedLines->isEmpty()) {
        slice.stop();
        auto done = std::make_shared<Message>(this, this);
        done->addInfo(1, KindDone);
        MessageCenter::queueMessage(done);
    }
}
