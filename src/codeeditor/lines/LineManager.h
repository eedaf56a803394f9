/*
 * Lays a table of shared TextLine objects over a text buffer that it reads through a const
 * pointer. Insertion and removal have no logic of their own: both go through replace, so whatever
 * an edit must keep in step belongs there. The index and length of the longest line, the rescan
 * flag and the line ending are public fields, which code outside can set without any method of the
 * class being run.
 */
#pragma once

#include "codeeditor/lines/TextLine.h"
#include "codeeditor/text/TextSegment.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class GapBuffer;

// The table of lines over the control's gap buffer. It follows every edit by
// re-creating only the lines touched, tracks the longest line, carries folding,
// and reports every change on the message bus with itself as message type.
class LineManager
{
public:
    // Message kinds of the line table.
    static constexpr int KindLineCountChanged = 1;
    static constexpr int KindLineChanged = 2;
    static constexpr int KindMaxLineLengthChanged = 3;
    static constexpr int KindSymbolsRemoved = 4;

    LineManager(const GapBuffer* buffer, int tabWidth);

    int createLines(const QString& text, int atIndex, int baseOffset);
    void setText(const QString& text);
    const TextSegment* nextEOL(const QList<uint>& text, bool fromStart);
    void clear();
    std::shared_ptr<TextLine> getLine(int index) const;
    // An insertion is a replacement of zero characters: insert(5, "ab") runs replace(5, 0, "ab").
    void insert(int offset, const QString& text) { replace(offset, 0, text); }
    // A removal puts an empty string in place of the characters: remove(5, 2) runs replace(5, 2,
    // QString()).
    void remove(int offset, int length) { replace(offset, length, QString()); }
    int getLineNumberForOffset(int offset, int adjustment) const;
    int findLineNumberForOffset(int offset) const;
    int getNumberOfAffectedLines(int index, int offset, int length) const;
    void fixOffsets(int fromIndex, int offset);
    void appendLine(const std::shared_ptr<TextLine>& line);
    void insertLine(int index, const std::shared_ptr<TextLine>& line);
    void rescanLenghts();
    std::shared_ptr<TextLine> getLongestLine() const;
    void replace(int offset, int length, const QString& text);
    void RemoveLineSlice(int fromIndex, int toIndex);
    void MarkAllLinesAsChanged();
    void NotifyLineCountChanged();
    void NotifyLineChanged(int index, const std::shared_ptr<TextLine>& line);
    void NotifyMaxLineLengthChanged(int index);

    // Folding and block navigation.
    int toggleLineFolding(int index);
    int getNumberOfLinesNeededToView(int row);
    int getNumberOfVisibleLinesUpToLine(int index);
    void unfoldAll();
    int calcInvisibleLines();
    int nextVisibleLine(int index);
    int previousVisibleLine(int index);
    void revealLine(int index);
    int nextBlockEndLine(int index, bool anyLine) const;
    int previousBlockStartLine(int index, bool anyLine) const;
    int invisibleLines();

    void RemoveLineSymbols(int firstIndex, int lastIndex);
    void clearDirtyLines();

    int Count() const { return int(lines.size()); }
    int TextLength() const;
    int TabWidth() const { return mTabwidth; }
    void setTabWidth(int width);

    // Starts at 0, which is also the index of a real first line, so the value alone does not tell
    // whether a line exists.
    int longestLineIndex = 0;
    int longestLineLength = 0;
    bool needsLongestRescan = false;
    QString lineEnding = QStringLiteral("\r");

private:
    bool joinsLoneCarriageReturn(int line, int offset) const;
    void rescanRange(int first, int last, int removedLength, int insertedLength);

    // Shared ownership: a caller that still holds a line keeps it alive after the table has
    // dropped it.
    QList<std::shared_ptr<TextLine>> lines;
    TextSegment EOLSegment{0, 0};
    // Not owned: a plain pointer that must stay valid for as long as the table uses it.
    const GapBuffer* TextStorage;
    int mTabwidth = 0;
    int currentInvisibleLines = -1;
    QHash<int, int> neededCache;
    QHash<int, int> visibleCache;
    int scanPosition = 0;
};
