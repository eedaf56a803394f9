// Bracket partners, automatic indentation, folding commands, bookmarks and the
// document symbols.
#include "codeeditor/control/CodeEditField.h"

#include "codeeditor/lines/HighlightDefinition.h"
#include "codeeditor/lines/LineManager.h"
#include "codeeditor/lines/TextLine.h"
#include "codeeditor/text/GapBuffer.h"
#include "framework/Seams.h"

#include <algorithm>

namespace {
// The two strings are paired by position: "[" at 1 belongs to "]" at 1. A new kind of bracket must
// be added to both at the same place, or the searches will look for the wrong partner.
const QString kOpening = QStringLiteral("([{");
const QString kClosing = QStringLiteral(")]}");
} // namespace

bool CodeEditField::IsBlockChar(const QString& text)
{
    // Builds a character class with a backslash before each bracket, since a bare "]" would end
    // the class early. The three rounds add \(\), \[\] and \{\}, which gives [\(\)\[\]\{\}].
    if (blockCharsPattern.isEmpty()) {
        for (int i = 0; i < kOpening.size(); ++i)
            blockCharsPattern += u'\\' + kOpening.at(i) + u'\\' + kClosing.at(i);
        blockCharsPattern = u'[' + blockCharsPattern + u']';
    }
    return matchesRegex(blockCharsPattern, text);
}

int CodeEditField::NextBlockChar(const QString& opening, int offset) const
{
    // The size test matters for an empty string too: indexOf finds one at 0, which would make it
    // pass for "(".
    const int pair = opening.size() == 1 ? int(kOpening.indexOf(opening)) : -1;
    if (pair < 0)
        return -1;
    const char32_t open = opening.at(0).unicode();
    const char32_t close = kClosing.at(pair).unicode();
    int depth = 0;
    // Starts behind the given bracket so that it does not count itself. The lower bound of 0 makes
    // a negative offset search from the start of the text.
    for (int i = std::max(offset + 1, 0); i < TextLength(); ++i) {
        const char32_t c = TextStorage->unitAt(i);
        if (c == close) {
            // In "(a(b)c)" from offset 0, the "(" at 2 raises depth to 1, the ")" at 4 brings it
            // back to 0, and the ")" at 6 is the answer. Other kinds of bracket are ignored, so
            // "([)]" gives 2.
            if (depth == 0)
                return i;
            --depth;
        } else if (c == open) {
            ++depth;
        }
    }
    return -1;
}

int CodeEditField::PreviousBlockChar(const QString& closing, int offset) const
{
    const int pair = closing.size() == 1 ? int(kClosing.indexOf(closing)) : -1;
    if (pair < 0)
        return -1;
    const char32_t close = closing.at(0).unicode();
    const char32_t open = kOpening.at(pair).unicode();
    int depth = 0;
    // The mirror image of NextBlockChar. An offset past the end begins at the last character. In
    // "(a(b)c)" from offset 6, the pair at 4 and 2 cancels out and 0 is returned.
    for (int i = std::min(offset, TextLength()) - 1; i >= 0; --i) {
        const char32_t c = TextStorage->unitAt(i);
        if (c == open) {
            if (depth == 0)
                return i;
            --depth;
        } else if (c == close) {
            ++depth;
        }
    }
    return -1;
}

QString CodeEditField::Reverse(const QString& text)
{
    // Works on code points, because reversing the UTF-16 units would swap the two halves of a
    // surrogate pair and destroy the character.
    std::u32string chars = text.toStdU32String();
    std::reverse(chars.begin(), chars.end());
    return QString::fromStdU32String(chars);
}

void CodeEditField::showPartner(int partner)
{
    if (HighlightMatchingBracketsMode != 0) {
        const int line = LineNumAtCharPos(partner);
        MatchingBlockHighlight = CharSelection(partner, 1, line, line, BracketHighlightColor);
        InvalidateLine(line);
    } else {
        XYAtCharPos(partner, blockBeginPosX, blockBeginPosY);
    }
}

// The partner stays marked until the caret moves or blinks next.
void CodeEditField::clearBracketMark()
{
    blockBeginPosX = -1;
    blockBeginPosY = -1;
    // The line is invalidated before the reset, since its number is read from the mark that is
    // about to go. Without this the colour would stay on the screen.
    if (MatchingBlockHighlight) {
        InvalidateLine(MatchingBlockHighlight->StartLine);
        MatchingBlockHighlight.reset();
    }
}

void CodeEditField::HighlightOpeningBlock(const QString& closing, int offset)
{
    const int partner = PreviousBlockChar(closing, offset);
    if (partner < 0)
        Seams::Beep();
    else
        showPartner(partner);
}

// Stays silent without a partner, unlike HighlightOpeningBlock: an opening bracket that has just
// been typed usually has no closing one yet, while a closing bracket without an opening one is
// worth a beep.
void CodeEditField::HighlightClosingBlock(const QString& opening, int offset)
{
    const int partner = NextBlockChar(opening, offset);
    if (partner >= 0)
        showPartner(partner);
}

void CodeEditField::showPartnerOfCharAt(int offset)
{
    // The IsBlockChar test must come before the lookup in kClosing, because contains() is true for
    // an empty string and would send it down the closing path.
    const QString c = TextStorage->getCharAt(offset);
    if (!IsBlockChar(c))
        return;
    if (kClosing.contains(c))
        HighlightOpeningBlock(c, offset);
    else
        HighlightClosingBlock(c, offset);
}

QString CodeEditField::indentStr(int count)
{
    return count > 0 ? QString(count, u'\t') : QString();
}

QString CodeEditField::leadingWhitespace(const TextLine& line) const
{
    const int end = nextNonWhitespace(line.offset - 1, line.EndOffset() - line.delimiterLength);
    return TextStorage->getText(line.offset, end - line.offset);
}

namespace {
QString adjustedIndent(HighlightDefinition* definition, QString indent, const QString& aboveText)
{
    if (!definition)
        return indent;
    // The definition answers a signed number of levels. With 2 the indent grows by two tabs; with
    // -3 and an indent of two characters, both are removed and the result is empty, never a
    // negative length.
    const int n = definition->isBlockStart(aboveText);
    if (n > 0)
        indent += CodeEditField::indentStr(n);
    else if (n < 0)
        indent.chop(std::min<qsizetype>(-qsizetype(n), indent.size()));
    return indent;
}
} // namespace

void CodeEditField::refreshBlockFlags(int line)
{
    const std::shared_ptr<TextLine> l = lines->getLine(line);
    if (!l || !mSyntaxDefinition)
        return;
    const QString text = TextStorage->getText(l->offset, l->length());
    // A negative answer sets the flag as well, as the test is for anything but 0.
    l->isBlockStart = mSyntaxDefinition->isBlockStart(text) != 0;
    l->isBlockEnd = mSyntaxDefinition->isBlockEnd(text);
}

int CodeEditField::IndentNewLine(int line, const std::shared_ptr<TextLine>& textLine,
                                 bool moveCaret)
{
    const std::shared_ptr<TextLine> above = lines->getLine(line - 1);
    if (!AutoIndentNewLines || !above || !textLine)
        return 0;
    // Both the indent and the text that adjusts it are read from the line above. If that line
    // starts with one tab and opens one block, the new line gets two tabs, the caret moves on by 2
    // and 2 is returned.
    const QString indent = adjustedIndent(mSyntaxDefinition.get(), leadingWhitespace(*above),
                                          TextStorage->getText(above->offset, above->length()));
    if (indent.isEmpty())
        return 0;
    // Remembered before Replace, which may move the caret itself; the new position is worked out
    // from the old one.
    const int caret = mCaretPos;
    Replace(textLine->offset, textLine->length(),
            indent + TextStorage->getText(textLine->offset, textLine->length()), -1);
    if (moveCaret)
        changeSelection(caret + int(indent.toUcs4().size()), 0);
    return int(indent.toUcs4().size());
}

int CodeEditField::IndentBlockEndLine(int line, bool moveCaret)
{
    const std::shared_ptr<TextLine> l = lines->getLine(line);
    if (!AutoIndentNewLines || !mSyntaxDefinition || !l)
        return 0;
    const QString text = TextStorage->getText(l->offset, l->length());
    // A line that does not close a block keeps its indent, so this can be called on lines of every
    // kind, as ReindentText does.
    if (!mSyntaxDefinition->isBlockEnd(text))
        return 0;
    // An edit made just before (typing, re-indenting) leaves the flags to the
    // background highlighter; the opening-line search needs them now.
    for (auto it = modifiedLines.cbegin(); it != modifiedLines.cend() && it.key() < line; ++it)
        refreshBlockFlags(it.key());
    refreshBlockFlags(line);
    const std::shared_ptr<TextLine> opening =
        lines->getLine(lines->previousBlockStartLine(line, false));
    if (!opening)
        return 0;
    const QString indent = leadingWhitespace(*opening);
    const QString own = leadingWhitespace(*l);
    // Equal indents end here, so a line that is already in place causes no edit.
    if (indent == own)
        return 0;
    const int caret = mCaretPos;
    const int ownLength = int(own.toUcs4().size());
    Replace(l->offset, l->length(),
            indent + TextStorage->getText(l->offset + ownLength, l->length() - ownLength), -1);
    const int indentLength = int(indent.toUcs4().size());
    // The caret shifts by the difference of the two indents: if two tabs become one, a caret at 10
    // goes to 9.
    if (moveCaret)
        setCaretPos(caret + indentLength - ownLength);
    return indentLength;
}

int CodeEditField::OpeningBlockLineForLine(int line) const
{
    return lines->previousBlockStartLine(line, true);
}

int CodeEditField::ReindentLine(int line)
{
    const std::shared_ptr<TextLine> above = lines->getLine(line - 1);
    std::shared_ptr<TextLine> l = lines->getLine(line);
    if (!above || !l)
        return 0;
    QString indent = leadingWhitespace(*above);
    const QString own = leadingWhitespace(*l);
    // The old whitespace goes first in an edit of its own. The line is then fetched again, because
    // its length and perhaps its object have changed. The line above lies before the edit, so its
    // offset still holds.
    if (!own.isEmpty()) {
        Replace(l->offset, int(own.toUcs4().size()), QString(), -1);
        refreshBlockFlags(line);
        l = lines->getLine(line);
    }
    indent = adjustedIndent(mSyntaxDefinition.get(), indent,
                            TextStorage->getText(above->offset, above->length()));
    if (indent.isEmpty())
        return 0;
    Replace(l->offset, l->length(), indent + TextStorage->getText(l->offset, l->length()), -1);
    refreshBlockFlags(line);
    return int(indent.toUcs4().size());
}

void CodeEditField::ReindentText(int first, int last)
{
    const int caret = mCaretPos;
    mIgnorerepaint = true;
    // Has to run from top to bottom, since each line takes its indent from the one above, which
    // must be finished by then. Limits outside the text are cut to the existing lines.
    for (int n = std::max(first, 0); n <= last && n < lines->Count(); ++n) {
        ReindentLine(n);
        // Comes second, because ReindentLine would overwrite the closing line's indent. The
        // refreshed flags it leaves behind also serve the search for the opening line.
        IndentBlockEndLine(n, false);
    }
    setCaretPos(caret);
    mIgnorerepaint = false;
}

void CodeEditField::ReindentText()
{
    ReindentText(0, lines->Count() - 1);
}

// Folding and bookmarks.

void CodeEditField::ToggleLineFold(int line)
{
    if (!mEnablelinefoldings)
        return;
    const int start = lines->toggleLineFolding(line);
    // A negative result means that no fold was toggled, so redrawing the one line is enough.
    if (start < 0) {
        InvalidateLine(line);
        return;
    }
    const std::shared_ptr<TextLine> caretLine = lines->getLine(LineNumAtCharPos(mCaretPos));
    // A caret left in a hidden line could not be seen, so it goes to the start of the line that
    // begins the fold.
    if (caretLine && !caretLine->visible)
        changeSelection(lines->getLine(start)->offset, 0);
    // Folding shifts the rows below it, so marking just the folded lines would not do.
    InvalidateAllLines();
}

void CodeEditField::FoldBlockAtCaretPos()
{
    if (!mEnablelinefoldings)
        return;
    const int block = OpeningBlockLineForLine(mCaretline);
    if (block >= 0)
        ToggleLineFold(block);
}

void CodeEditField::AddBookmark(int line)
{
    BookmarkTable.insert(line, true);
    InvalidateLine(line);
    Redraw(false);
}

void CodeEditField::ClearBookmark(int line)
{
    // remove() answers how many entries it took out; without a bookmark on the line there is
    // nothing to redraw.
    if (BookmarkTable.remove(line) == 0)
        return;
    InvalidateLine(line);
    Redraw(false);
}

void CodeEditField::ClearBookmarks()
{
    BookmarkTable.clear();
    InvalidateAllLines();
    Redraw(false);
}

QList<int> CodeEditField::BookmarkList() const
{
    return BookmarkTable.keys(); // a QMap's keys come sorted
}

// Document symbols.

void CodeEditField::ReHighlight()
{
    lines->MarkAllLinesAsChanged();
    Highlight();
}

namespace {
// A line's symbol in document offsets; the one nearest its start when it holds several.
std::optional<DocumentSymbol> firstSymbol(const std::shared_ptr<TextLine>& line)
{
    if (!line || line->LineSymbols.isEmpty())
        return std::nullopt;
    std::optional<DocumentSymbol> first;
    for (const QVariant& value : line->LineSymbols) {
        const auto s = value.value<DocumentSymbol>();
        // The smallest offset wins and the name settles a tie, so the answer does not depend on
        // the order in which the container yields its values.
        if (!first || s.Offset < first->Offset ||
            (s.Offset == first->Offset && s.Name < first->Name))
            first = s;
    }
    // Done on the copy: with the line at 120 and the symbol at 4 in it, the result says 124 while
    // the line keeps 4. The stored value therefore stays right when text above is edited.
    first->Offset += line->offset;
    return first;
}
} // namespace

QHash<QString, DocumentSymbol> CodeEditField::DocumentSymbols() const
{
    QHash<QString, DocumentSymbol> all;
    for (auto it = CurrentDocumentSymbols.cbegin(); it != CurrentDocumentSymbols.cend(); ++it) {
        const std::shared_ptr<TextLine> line = it.value().lock();
        // Skips entries whose line is gone, and those whose line lives on but no longer holds the
        // symbol.
        if (!line || !line->LineSymbols.contains(it.key()))
            continue;
        DocumentSymbol s = line->LineSymbols.value(it.key()).value<DocumentSymbol>();
        s.Offset += line->offset;
        all.insert(it.key(), s);
    }
    return all;
}

std::optional<DocumentSymbol> CodeEditField::SymbolAtLine(int line) const
{
    // Each step climbs to an enclosing block above, so the walk ends.
    while (true) {
        const std::shared_ptr<TextLine> l = lines->getLine(line);
        if (!l)
            return std::nullopt;
        if (auto s = firstSymbol(l))
            return s;
        // A line that opens a block may have its declaration on the line above, as with a brace on
        // a line of its own.
        if (l->isBlockStart) {
            if (auto s = firstSymbol(lines->getLine(line - 1)))
                return s;
        }
        const int opening = OpeningBlockLineForLine(line);
        if (opening < 0 || !lines->getLine(opening))
            return std::nullopt;
        if (auto s = firstSymbol(lines->getLine(opening)))
            return s;
        if (auto s = firstSymbol(lines->getLine(opening - 1)))
            return s;
        line = opening - 1;
    }
}
