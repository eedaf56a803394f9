/*
 * Keeps a list of lines in step with a text buffer, along with their offsets, the longest line and
 * the folding state. setText() builds the list afresh; after an edit, replace() either adjusts one
 * line in place or has the touched lines rebuilt by rescanRange(), and the offsets behind them are
 * moved. Listeners learn of changes through messages. Two results are worked out late:
 * needsLongestRescan asks for a new search for the longest line, and a currentInvisibleLines of -1
 * means that the hidden lines must be counted again. Positions count code points, not UTF-16
 * units.
 */
#include "codeeditor/lines/LineManager.h"

#include "codeeditor/bus/Message.h"
#include "codeeditor/bus/MessageCenter.h"
#include "codeeditor/text/GapBuffer.h"

#include <QStringList>

#include <vector>

namespace {
bool isLineEndChar(char32_t c)
{
    return c == '\r' || c == '\n';
}
} // namespace

LineManager::LineManager(const GapBuffer* buffer, int tabWidth) : TextStorage(buffer)
{
    setTabWidth(tabWidth);
}

int LineManager::TextLength() const
{
    return TextStorage->Length();
}

void LineManager::setTabWidth(int width)
{
    // Lines created later take their width from this field; those already held are told in the
    // loop.
    mTabwidth = width;
    for (const auto& line : lines)
        line->setTabWidth(width);
}

// Goes on from scanPosition, so a new text has to begin with fromStart set. The result points to
// the one shared EOLSegment, which the next call overwrites. After a full pass, lineEnding holds
// the last delimiter found.
const TextSegment* LineManager::nextEOL(const QList<uint>& text, bool fromStart)
{
    if (fromStart)
        scanPosition = 0;
    const int n = int(text.size());
    for (int i = scanPosition; i < n; ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        // A carriage return with a line feed behind it is one delimiter: "a\r\nb" gives offset 1
        // and length 2, and the scan goes on at 3.
        const int length = (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
        lineEnding = length == 2 ? QStringLiteral("\r\n") : QString(QChar(char16_t(text[i])));
        EOLSegment.offset = i;
        EOLSegment.setLength(length);
        scanPosition = i + length;
        return &EOLSegment;
    }
    scanPosition = n;
    return nullptr;
}

// Returns the number of lines made. Their lengths include the delimiter: "a\nb" with baseOffset 0
// gives a line at 0 of length 2 and a line at 2 of length 1.
int LineManager::createLines(const QString& text, int atIndex, int baseOffset)
{
    const QList<uint> units = text.toUcs4();
    int count = 0;
    int start = 0;
    for (const TextSegment* eol = nextEOL(units, true); eol; eol = nextEOL(units, false)) {
        auto line = std::make_shared<TextLine>(
            baseOffset + start, eol->offset + eol->length() - start, eol->length(), mTabwidth);
        if (Count() - 1 < atIndex + count)
            appendLine(line);
        else
            insertLine(atIndex + count, line);
        ++count;
        start = eol->offset + eol->length();
    }
    // Text behind the last delimiter becomes a line only at the end of the list, even when it is
    // empty: "" makes one line and "a\n" makes two. In the middle of the list, the next existing
    // line already follows the last delimiter.
    if (start <= int(units.size()) && Count() - 1 < atIndex + count) {
        appendLine(std::make_shared<TextLine>(baseOffset + start, int(units.size()) - start, 0,
                                              mTabwidth));
        ++count;
    }
    return count;
}

void LineManager::clear()
{
    // Must come before the list is emptied, because the symbol names are read from the lines.
    RemoveLineSymbols(0, Count() - 1);
    lines.clear();
    longestLineIndex = -1;
    longestLineLength = 0;
    lineEnding = QStringLiteral("\r");
    currentInvisibleLines = -1;
}

void LineManager::setText(const QString& text)
{
    clear();
    createLines(text, 0, 0);
    NotifyLineCountChanged();
    // For empty text the index is -1, since a line of length 0 does not exceed the starting length
    // of 0.
    NotifyMaxLineLengthChanged(longestLineIndex);
}

std::shared_ptr<TextLine> LineManager::getLine(int index) const
{
    if (index < 0 || index > Count() - 1)
        return nullptr;
    return lines[index];
}

int LineManager::findLineNumberForOffset(int offset) const
{
    if (Count() == 0)
        return -1;
    int lo = 0;
    int hi = Count() - 1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (offset < lines[mid]->offset) {
            hi = mid - 1;
        } else if (lines[mid]->offset < offset) {
            lo = mid + 1;
        } else {
            lo = mid;
            break;
        }
    }
    if (lo > 0 && offset < lines[lo]->offset)
        return lo - 1;
    return lo;
}

int LineManager::getLineNumberForOffset(int offset, int adjustment) const
{
    if (offset == 0)
        return 0;
    // replace() asks when the buffer has already changed but the lines have not, so it passes the
    // removed length to be added back.
    if (offset == TextLength() + adjustment)
        return Count() > 0 ? Count() - 1 : 0;
    return findLineNumberForOffset(offset);
}

int LineManager::getNumberOfAffectedLines(int index, int offset, int length) const
{
    if (length == 0)
        return 1;
    const TextLine& line = *lines[index];
    if (line.delimiterLength == 0)
        return 1;
    const int end = offset + length;
    if (end < line.EndOffset())
        return 1;
    if (end == line.EndOffset())
        return 2;
    return getLineNumberForOffset(end, 0) - index + 1;
}

// Restores the rule that each line starts where the one before it ends; offset must be the end of
// the line before fromIndex.
void LineManager::fixOffsets(int fromIndex, int offset)
{
    for (int i = fromIndex; i < Count(); ++i) {
        lines[i]->offset = offset;
        offset += lines[i]->length();
    }
}

void LineManager::appendLine(const std::shared_ptr<TextLine>& line)
{
    lines.append(line);
    NotifyLineChanged(Count() - 1, line);
    // Only a strictly longer line takes over, so of equally long lines the one already known
    // stays.
    if (line->length() > longestLineLength) {
        longestLineIndex = Count() - 1;
        longestLineLength = line->length();
        NotifyMaxLineLengthChanged(longestLineIndex);
    }
}

void LineManager::insertLine(int index, const std::shared_ptr<TextLine>& line)
{
    lines.insert(index, line);
    NotifyLineChanged(index, line);
    if (line->length() > longestLineLength) {
        longestLineIndex = index;
        longestLineLength = line->length();
        NotifyMaxLineLengthChanged(index);
    } else if (index <= longestLineIndex) {
        // The new line went in at or before the longest one, which has therefore moved down by
        // one.
        ++longestLineIndex;
    }
}

void LineManager::RemoveLineSlice(int fromIndex, int toIndex)
{
    const int last = Count() - 1;
    if (fromIndex < 0)
        fromIndex += last + 1;
    if (toIndex <= 0)
        toIndex += last + 1;
    if (toIndex <= fromIndex)
        return;
    RemoveLineSymbols(fromIndex, toIndex - 1);
    if (fromIndex <= longestLineIndex && longestLineIndex < toIndex)
        needsLongestRescan = true;
    else if (longestLineIndex >= toIndex)
        longestLineIndex -= toIndex - fromIndex;
    lines.remove(fromIndex, toIndex - fromIndex);
}

void LineManager::rescanLenghts()
{
    longestLineIndex = -1;
    // Starting at -1 lets even a line of length 0 win, so the index is valid whenever there is a
    // line.
    longestLineLength = -1;
    for (int i = 0; i < Count(); ++i) {
        if (lines[i]->length() > longestLineLength) {
            longestLineIndex = i;
            longestLineLength = lines[i]->length();
        }
    }
    needsLongestRescan = false;
    if (longestLineIndex >= 0)
        NotifyMaxLineLengthChanged(longestLineIndex);
}

std::shared_ptr<TextLine> LineManager::getLongestLine() const
{
    return getLine(longestLineIndex);
}

bool LineManager::joinsLoneCarriageReturn(int line, int offset) const
{
    // A line feed that now follows a line's lone carriage return joins it into one
    // line end, so the line before must be scanned again too.
    return line > 0 && offset == lines[line]->offset && lines[line - 1]->delimiterLength == 1 &&
           TextStorage->unitAt(offset - 1) == '\r' && TextStorage->unitAt(offset) == '\n';
}

// Call this after the buffer has taken the edit, while the lines still describe the text before
// it. length is what was removed at offset, and text is what replaced it.
void LineManager::replace(int offset, int length, const QString& text)
{
    if (Count() == 0) {
        setText(TextStorage->getText(0, TextStorage->Length()));
        return;
    }
    const QList<uint> units = text.toUcs4();
    const int inserted = int(units.size());
    int line = getLineNumberForOffset(offset, length);
    const int oldCount = Count();
    std::shared_ptr<TextLine> first = lines[line];
    const int textEnd = first->EndOffset() - first->delimiterLength;
    const bool joinsPrevious = joinsLoneCarriageReturn(line, offset);

    // A single character that leaves the line ends alone is handled in place. The limit at textEnd
    // shuts out the spot inside a two-character delimiter: a letter put there splits "a\r\n" into
    // two lines, which takes a rescan.
    if (length == 0 && inserted == 1 && !isLineEndChar(units[0]) && offset <= textEnd &&
        !joinsPrevious) {
        RemoveLineSymbols(line, line);
        first->CharInserted(offset - first->offset, units[0]);
        first->setLength(first->length() + 1);
        // Needs the new length set first, because the next line's offset is taken from this line's
        // end.
        fixOffsets(line + 1, first->EndOffset());
        NotifyLineChanged(line, first);
        if (first->length() > longestLineLength) {
            longestLineIndex = line;
            longestLineLength = first->length();
            NotifyMaxLineLengthChanged(line);
        }
    } else if (length == 1 && inserted == 0 && offset < textEnd && !joinsPrevious) {
        RemoveLineSymbols(line, line);
        first->CharRemoved(offset - first->offset);
        first->setLength(first->length() - 1);
        fixOffsets(line + 1, first->EndOffset());
        NotifyLineChanged(line, first);
        // Any other line may now be longer than the shortened one, which only a full pass can
        // tell.
        if (line == longestLineIndex)
            needsLongestRescan = true;
    } else {
        // An edit right at the end of a folded line's text opens the fold first, while the list
        // still holds the lines it hides.
        if (first->folded && offset == textEnd)
            toggleLineFolding(line);
        const int n = getNumberOfAffectedLines(line, offset, length);
        if (n >= 2 && invisibleLines() > 0)
            currentInvisibleLines = -1;
        rescanRange(joinsPrevious ? line - 1 : line, line + n - 1, length, inserted);
    }
    // Settled before the line count is announced, as longestLineIndex may still refer to a removed
    // line.
    if (needsLongestRescan)
        rescanLenghts();
    if (Count() != oldCount) {
        if (invisibleLines() > 0)
            currentInvisibleLines = -1;
        NotifyLineCountChanged();
    }
}

void LineManager::rescanRange(int first, int last, int removedLength, int insertedLength)
{
    // Read now, because the last old line is about to leave the list.
    const std::shared_ptr<HighlightContext> savedContext =
        removedLength > 0 ? lines[last]->Context : nullptr;
    const int spanStart = lines[first]->offset;
    // Removing the delimiter between "ab\n" and "cd\n" gives 6 - 0 - 1 + 0 = 5, the length of
    // "abcd\n".
    const int newLength = lines[last]->EndOffset() - spanStart - removedLength + insertedLength;
    const QString newText = TextStorage->getText(spanStart, newLength);
    // The lines it hides stay hidden, so the fold stays with the rebuilt line
    // (the highlighter opens it when its block marker has gone).
    const bool wasFolded = lines[first]->folded;
    RemoveLineSlice(first, last + 1);
    const int h = createLines(newText, first, spanStart);
    if (wasFolded && first < Count())
        lines[first]->folded = true;
    // The maximum keeps the index from becoming -1 when no line was made at the top. Lines behind
    // the span have their old offsets until fixOffsets() runs.
    const std::shared_ptr<TextLine> lastNew = lines[qMax(first + h - 1, 0)];
    if (newLength != 0)
        fixOffsets(first + h, lastNew->EndOffset());
    if (savedContext) {
        lines[first]->Context = savedContext;
        NotifyLineChanged(first, lines[first]);
    }
}

// Reports the symbol names on these lines but leaves LineSymbols as it is. Indexes out of range
// are skipped, so an empty list is no special case.
void LineManager::RemoveLineSymbols(int firstIndex, int lastIndex)
{
    QStringList removed;
    for (int i = firstIndex; i <= lastIndex; ++i) {
        const std::shared_ptr<TextLine> line = getLine(i);
        if (line && !line->LineSymbols.isEmpty())
            removed += line->LineSymbols.keys();
    }
    if (removed.isEmpty())
        return;
    auto message = std::make_shared<Message>(this, this);
    message->addInfo(1, KindSymbolsRemoved);
    message->addInfo(2, removed);
    // Four lines or more, such as 0 to 3, go through the queue; a smaller range is sent directly.
    if (lastIndex - firstIndex > 2)
        MessageCenter::queueMessage(message);
    else
        MessageCenter::sendMessage(*message);
}

void LineManager::MarkAllLinesAsChanged()
{
    const int count = Count();
    for (int i = 0; i < count; ++i)
        NotifyLineChanged(i, lines[i]);
}

void LineManager::clearDirtyLines()
{
    for (const auto& line : lines)
        line->isDirty = false;
}

// Folding sends this too: Count() is then the same, but the number of visible lines has changed.
void LineManager::NotifyLineCountChanged()
{
    Message message(this, this);
    message.addInfo(1, KindLineCountChanged);
    message.addInfo(2, Count());
    MessageCenter::sendMessage(message);
}

void LineManager::NotifyLineChanged(int index, const std::shared_ptr<TextLine>& line)
{
    Message message(this, this);
    message.addInfo(1, KindLineChanged);
    message.addInfo(2, index);
    message.addInfo(3, QVariant::fromValue(line));
    MessageCenter::sendMessage(message);
}

void LineManager::NotifyMaxLineLengthChanged(int index)
{
    Message message(this, this);
    message.addInfo(1, KindMaxLineLengthChanged);
    message.addInfo(2, index);
    MessageCenter::sendMessage(message);
}

// Folding.

int LineManager::invisibleLines()
{
    // Counting also empties neededCache and visibleCache, so a method must call this before it
    // looks into either of them.
    if (currentInvisibleLines < 0)
        currentInvisibleLines = calcInvisibleLines();
    return currentInvisibleLines;
}

int LineManager::calcInvisibleLines()
{
    neededCache.clear();
    visibleCache.clear();
    int hidden = 0;
    for (const auto& line : lines)
        hidden += line->visible ? 0 : 1;
    return hidden;
}

int LineManager::getNumberOfLinesNeededToView(int row)
{
    if (invisibleLines() == 0)
        return row;
    if (const auto it = neededCache.constFind(row); it != neededCache.cend())
        return it.value();
    int seen = 0;
    for (int i = 0; i < Count(); ++i) {
        if (lines[i]->visible)
            ++seen;
        if (row < seen) {
            neededCache.insert(row, i);
            return i;
        }
    }
    neededCache.insert(row, Count() - 1);
    return Count() - 1;
}

int LineManager::getNumberOfVisibleLinesUpToLine(int index)
{
    if (invisibleLines() == 0)
        return index;
    if (const auto it = visibleCache.constFind(index); it != visibleCache.cend())
        return it.value();
    int hidden = 0;
    for (int i = 0; i <= index && i < Count(); ++i)
        hidden += lines[i]->visible ? 0 : 1;
    visibleCache.insert(index, index - hidden);
    return index - hidden;
}

int LineManager::nextVisibleLine(int index)
{
    if (invisibleLines() == 0)
        return index;
    for (int i = qMax(index, 0); i < Count(); ++i) {
        if (lines[i]->visible)
            return i;
    }
    // Nothing is visible from here down, so the nearest visible line above is taken, or -1 if
    // there is none.
    return previousVisibleLine(index);
}

int LineManager::previousVisibleLine(int index)
{
    if (invisibleLines() == 0)
        return index;
    for (int i = qMin(index, Count() - 1); i >= 0; --i) {
        if (lines[i]->visible)
            return i;
    }
    return -1;
}

int LineManager::nextBlockEndLine(int index, bool anyLine) const
{
    const std::shared_ptr<TextLine> line = getLine(index);
    if (!line || (!anyLine && !line->isBlockStart))
        return -1;
    int depth = 0;
    for (int i = index + 1; i < Count(); ++i) {
        const TextLine& l = *lines[i];
        if (depth == 0 && l.isBlockEnd)
            return i;
        if (l.isBlockStart && !l.isBlockEnd)
            ++depth;
        else if (l.isBlockEnd && !l.isBlockStart)
            --depth;
    }
    return -1;
}

int LineManager::previousBlockStartLine(int index, bool anyLine) const
{
    const std::shared_ptr<TextLine> line = getLine(index);
    if (!line || (!anyLine && !line->isBlockEnd))
        return -1;
    int depth = 0;
    for (int i = index - 1; i >= 0; --i) {
        const TextLine& l = *lines[i];
        if (depth == 0 && l.isBlockStart)
            return i;
        if (l.isBlockEnd && !l.isBlockStart)
            ++depth;
        else if (l.isBlockStart && !l.isBlockEnd)
            --depth;
    }
    return -1;
}

// Works from either end of a block, and treats a line that is both as a start. Returns the block's
// first line, or -1 if there was nothing to fold.
int LineManager::toggleLineFolding(int index)
{
    std::shared_ptr<TextLine> line = getLine(index);
    if (!line || (!line->isBlockStart && !line->isBlockEnd))
        return -1;
    int start = index;
    int end = -1;
    if (line->isBlockStart) {
        end = nextBlockEndLine(index, false);
        if (end < 0) {
            // With no matching end the flag is dropped, so the line no longer counts as a block
            // start.
            line->isBlockStart = false;
            return -1;
        }
    } else {
        start = previousBlockStartLine(index, false);
        if (start < 0) {
            line->isBlockEnd = false;
            return -1;
        }
        end = index;
        line = lines[start];
    }
    line->folded = !line->folded;
    const bool nowFolded = line->folded;
    std::vector<bool> shown{!nowFolded};
    for (int i = start + 1; i <= end; ++i) {
        TextLine& l = *lines[i];
        if (nowFolded) {
            l.visible = false;
            continue;
        }
        // An inner end that empties the stack early (flags changed meanwhile) counts as shown.
        l.visible = shown.empty() || shown.back();
        if (l.isBlockStart && !l.isBlockEnd)
            shown.push_back(!l.folded && (shown.empty() || shown.back()));
        else if (l.isBlockEnd && !l.isBlockStart && !shown.empty())
            shown.pop_back();
    }
    currentInvisibleLines = -1;
    NotifyLineCountChanged();
    return start;
}

void LineManager::unfoldAll()
{
    const int shownBefore = Count() - invisibleLines();
    for (const auto& line : lines) {
        line->folded = false;
        line->visible = true;
    }
    currentInvisibleLines = -1;
    // Listeners hear of it only if lines were hidden before.
    if (Count() - invisibleLines() != shownBefore)
        NotifyLineCountChanged();
}

// Opens folds upwards until it reaches a visible line. Opening an inner fold leaves that fold's
// first line hidden, so the walk goes on to the outer fold, and opening that one shows the inner
// lines as well.
void LineManager::revealLine(int index)
{
    for (int i = qMin(index, Count() - 1); i >= 0; --i) {
        if (lines[i]->folded)
            toggleLineFolding(i);
        if (lines[i]->visible)
            break;
    }
}
