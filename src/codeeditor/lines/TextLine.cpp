/*
 * Cuts a line into runs (text, blank, tab, line end), measures them and paints them on screen or
 * on paper. ParseLine or Highlight fills the run list, and CharInserted and CharRemoved patch it
 * between cuts. Run offsets count from the start of the line, so a read from the buffer adds the
 * line's own offset. Each run caches its width with the font and size it was measured in, and a
 * negative width means it must be measured again. Painting cuts a line without runs first, then
 * adds up the line's width as it places them.
 */
#include "codeeditor/lines/TextLine.h"

#include "codeeditor/control/CharSelection.h"
#include "codeeditor/control/EditFieldGlobals.h"
#include "codeeditor/lines/EditGraphics.h"
#include "codeeditor/lines/HighlightDefinition.h"
#include "codeeditor/text/GapBuffer.h"

#include <QtMath>

#include <algorithm>

namespace {
const QString kSpaceGlyph = QStringLiteral("\u00B7");
const QString kTabGlyph = QStringLiteral("\u279D");
const QString kLineEndGlyph = QStringLiteral("\u00B6");

quint32 invisibleGlyphColour()
{
    return EditFieldGlobals::DarkerColor(EditFieldGlobals::HighlightColor(), 50);
}
} // namespace

TextLine::TextLine(int offset, int length, int delimiterLength, int tabWidth)
{
    visible = true;
    folded = false;
    this->offset = offset;
    setLength(length);
    this->delimiterLength = delimiterLength;
    setTabWidth(tabWidth);
}

void TextLine::addWord(std::vector<TextSegment>& into, const TextSegment& segment) const
{
    // Empty pieces are dropped here, so callers need not check whether there was text between two
    // blanks.
    if (segment.length() > 0)
        into.push_back(segment);
}

// Blanks, tabs and line ends each get a run, and the text between them forms the others.
// "a\tb\r\n" gives text at 0, a tab at 1, text at 2 and a line end of length 2 at 3.
void TextLine::ParseLine(const GapBuffer& buffer, quint32 colour)
{
    // Built aside and put in place whole, so two cuts of one line never mix.
    std::vector<TextSegment> runs;
    // Working on code points makes a surrogate pair one position, so run offsets count characters
    // and not UTF-16 units.
    const QList<uint> text = buffer.getText(offset, length()).toUcs4();
    const int n = int(text.size());
    int previousEnd = 0;
    for (int i = 0; i < n; ++i) {
        const uint c = text[i];
        int type = -1;
        int matched = 1;
        if (c == ' ')
            type = TypeSpace;
        else if (c == '\t')
            type = TypeTab;
        else if (c == '\n')
            type = TypeLineEnd;
        else if (c == '\r') {
            type = TypeLineEnd;
            // CR followed by LF is one delimiter and becomes one run of length 2; a lone CR keeps
            // length 1.
            if (i + 1 < n && text[i + 1] == '\n')
                matched = 2;
        }
        if (type < 0)
            continue;
        // The text waiting since the last delimiter goes in first, which keeps the runs in order
        // of offset.
        addWord(runs, TextSegment(previousEnd, i - previousEnd, TypeText, colour, 0, false, false,
                                  false));
        addWord(runs, TextSegment(i, matched, type, colour, 0, false, false, false));
        previousEnd = i + matched;
        // The loop adds one itself, so only the LF of a CR LF pair is skipped here.
        i += matched - 1;
    }
    if (previousEnd < n)
        addWord(runs, TextSegment(previousEnd, n - previousEnd, TypeText, colour, 0, false, false,
                                  false));
    words.swap(runs);
}

std::shared_ptr<HighlightContext>
TextLine::Highlight(HighlightDefinition* definition, const GapBuffer& buffer,
                    const std::shared_ptr<HighlightContext>& startContext, quint32 colour)
{
    // Cleared before the early returns, so an empty line keeps no runs or symbols from an earlier
    // text.
    words.clear();
    LineSymbols.clear();
    highlighted = false;
    if (length() == 0)
        return nullptr;
    // Without a definition the line is only cut; highlighted stays false, which makes painting use
    // the default colour.
    if (!definition) {
        ParseLine(buffer, colour);
        return nullptr;
    }
    const QString text = buffer.getText(offset, length());
    std::vector<TextSegment> runs;
    // The added CR is for the definition alone and is not in the buffer. One run is taken off the
    // end afterwards, which relies on the CR having got a run of its own.
    Context = definition->highlight(text + QChar('\r'), runs, startContext);
    if (!runs.empty())
        runs.pop_back();
    words.swap(runs);
    isBlockStart = definition->isBlockStart(text) != 0;
    isBlockEnd = definition->isBlockEnd(text);
    LineSymbols = definition->ScanSymbols(text);
    highlighted = true;
    return Context;
}

namespace {
// One shared string per width, so a line costs no allocation for it.
QString spaces(int count)
{
    static QHash<int, QString> made;
    auto it = made.find(count);
    if (it == made.end())
        it = made.insert(count, QString(count, QChar(' ')));
    return it.value();
}
} // namespace

void TextLine::setTabWidth(int tabWidth)
{
    // A tab is as wide as this string wherever it stands in the line, with no alignment to
    // columns. A width of 4 gives four blanks; zero or less gives an empty string.
    TABCHAR = tabWidth > 0 ? spaces(tabWidth) : QString();
    for (TextSegment& run : words)
        run.width = -1.0;
}

// Moves the runs at or after index one place on, then finds room for the character: in the text
// run that ends there or contains it, in the text run that follows, or in a new run. Typing x at 2
// in "ab cd" moves the blank to 3 and "cd" to 4, and "ab" grows to length 3.
void TextLine::CharInserted(int index, char32_t c)
{
    const int type = c == ' ' ? TypeSpace : c == '\t' ? TypeTab : TypeText;
    auto after = std::find_if(words.begin(), words.end(),
                              [index](const TextSegment& run) { return run.offset >= index; });
    for (auto it = after; it != words.end(); ++it)
        ++it->offset;
    const auto grow = [](TextSegment& run) {
        run.setLength(run.length() + 1);
        run.width = -1.0;
    };
    quint32 colour = 0;
    if (after != words.begin()) {
        TextSegment& before = *(after - 1);
        colour = before.textColor;
        if (type == TypeText && before.Type == TypeText && index <= before.EndOffset()) {
            grow(before);
            return;
        }
        // Text typed in a text run has returned above. What is cut here is a word by a blank, or a
        // run such as a CR LF pair by any character. A blank at 1 in "ab" leaves a at 0, the blank
        // at 1 and b at 2.
        if (index < before.EndOffset()) {
            // A blank typed inside a word cuts it in two around the blank.
            TextSegment rest = before.SplitAtLength(index - before.offset);
            ++rest.offset;
            after = words.insert(after, rest);
        }
    }
    // No text run touches the character on its left, so it joins the one on its right, which was
    // just moved to index + 1 and is now drawn back to index.
    if (type == TypeText && after != words.end() && after->Type == TypeText &&
        after->offset == index + 1) {
        after->offset = index;
        grow(*after);
        return;
    }
    words.insert(after, TextSegment(index, 1, type, colour, 0, false, false, false));
}

// Shortens or erases the run holding the character and moves the later ones back. Neighbours are
// not joined: removing the blank of "a b" leaves two text runs, at 0 and 1, until the next cut.
void TextLine::CharRemoved(int index)
{
    auto it = std::find_if(words.begin(), words.end(),
                           [index](const TextSegment& run) { return run.EndOffset() > index; });
    if (it != words.end() && it->offset <= index) {
        if (it->length() == 1) {
            it = words.erase(it);
        } else {
            it->setLength(it->length() - 1);
            it->width = -1.0;
            ++it;
        }
    }
    for (; it != words.end(); ++it)
        --it->offset;
}

// Measures the first count characters; a negative count means the whole line, for which the width
// of the last paint is used once it reaches one pixel.
float TextLine::TextWidth(const GapBuffer& buffer, EditGraphics& g, bool showInvisibles, int count)
{
    if (count == 0)
        return 0;
    if (count < 0) {
        count = length();
        if (TotalWidth() >= 1)
            return float(TotalWidth());
    }
    if (words.empty())
        ParseLine(buffer, 0);
    if (words.empty())
        return float(g.StringWidth(buffer.getText(offset, length())));
    float result = 0;
    for (TextSegment& run : words) {
        int n = run.length();
        QString text;
        switch (run.Type) {
        case TypeSpace:
            text = QStringLiteral(" ");
            break;
        case TypeTab:
            text = TABCHAR;
            break;
        case TypeLineEnd:
            text = showInvisibles ? QStringLiteral(" ") : QString();
            break;
        default:
            // The count ends inside this run, so only its first part is measured: with the run at
            // 6 and a count of 8, n is 2.
            if (count < run.offset + run.length())
                n = count - run.offset;
            text = buffer.getText(offset + run.offset, n);
        }
        if (run.lastFont != g.TextFont() || run.lastSize != g.TextSize())
            run.width = -1.0;
        // A cached width covers the whole run and cannot serve a part of it. The width measured
        // here is not stored in the run.
        if (run.width < 0 || n < run.length()) {
            g.setBold(run.bold);
            g.setItalic(run.italic);
            g.setUnderline(run.underline);
            result += float(g.StringWidth(text));
        } else {
            result += float(run.width);
        }
        run.lastFont = g.TextFont();
        run.lastSize = g.TextSize();
        if (run.offset + run.length() >= count)
            break;
    }
    return result;
}

void TextLine::MeasureRuns(const GapBuffer& buffer, EditGraphics& g, bool showInvisibles)
{
    for (TextSegment& run : words) {
        setStyle(g, run);
        measureRun(g, run, runText(buffer, run, showInvisibles), showInvisibles);
        run.lastFont = g.TextFont();
        run.lastSize = g.TextSize();
    }
}

const TextSegment* TextLine::LocalSegmentForXPos(int x) const
{
    if (words.empty())
        return nullptr;
    float left = 0;
    for (const TextSegment& run : words) {
        // Both ends are included, so an x on the border goes to the left run: with widths 10 and
        // 20, x = 10 finds the first and x = 11 the second.
        if (left <= x && x <= left + float(run.width))
            return &run;
        left += float(run.width);
    }
    return &words.back();
}

QString TextLine::CharToDisplayAt(const GapBuffer& buffer, int index, bool showInvisibles) const
{
    const char32_t c = buffer.unitAt(offset + index);
    if (c == ' ')
        return QStringLiteral(" ");
    if (c == '\t')
        return TABCHAR;
    if (c == '\n' || c == '\r')
        return showInvisibles ? kLineEndGlyph : QString();
    return buffer.getCharAt(offset + index);
}

void TextLine::AppendHighlightedWords(QList<CharSelection>& list, int lineIndex) const
{
    for (const TextSegment& run : words) {
        // The selection needs positions in the whole text: a run at 4 in a line at 100 starts at
        // 104.
        if (run.hasBackgroundColor)
            list.append(CharSelection(offset + run.offset, run.length(), lineIndex, lineIndex,
                                      run.backgroundColor));
    }
}

QString TextLine::runText(const GapBuffer& buffer, const TextSegment& run,
                          bool showInvisibles) const
{
    // This is the text that gets measured. A blank run yields a single blank whatever its length,
    // and a hidden line end yields nothing.
    switch (run.Type) {
    case TypeSpace:
        return QStringLiteral(" ");
    case TypeTab:
        return TABCHAR;
    case TypeLineEnd:
        return showInvisibles ? kLineEndGlyph : QString();
    default:
        return buffer.getText(offset + run.offset, run.length());
    }
}

void TextLine::setStyle(EditGraphics& g, const TextSegment& run) const
{
    // Line and run styles add up: a run cannot switch off a style set on the line.
    g.setBold(run.bold || bold);
    g.setUnderline(run.underline || underline);
    g.setItalic(run.italic || italic);
}

void TextLine::measureRun(EditGraphics& g, TextSegment& run, const QString& text,
                          bool showInvisibles)
{
    // showInvisible holds the setting of the last finished paint. When it differs, cached widths
    // are dropped, because a line end changes between nothing and a glyph.
    if (run.lastFont != g.TextFont() || run.lastSize != g.TextSize() ||
        showInvisibles != showInvisible)
        run.width = -1.0;
    if (run.width < 0)
        run.width = g.StringWidth(text);
}

bool TextLine::runIsDrawn(EditGraphics& g, const TextSegment& run, double x, double y,
                          bool showInvisibles)
{
    // A run partly off the left edge still counts as visible. As y is the baseline, one text
    // height is allowed below the bottom, where the tops of the letters can still show.
    return (run.Type == TypeText || showInvisibles) && x + run.width >= 0 && x < g.Width() &&
           y >= 0 && y <= g.Height() + g.TextHeight();
}

void TextLine::drawRun(EditGraphics& g, const TextSegment& run, QString text, double x, double y)
{
    // The glyph replaces the text only for drawing. The run keeps the width of its blank or
    // TABCHAR, so showing these glyphs does not move the text after them.
    if (run.Type == TypeTab)
        text = kTabGlyph;
    else if (run.Type == TypeSpace)
        text = kSpaceGlyph;
    g.DrawString(text, int(x), int(y));
}

// Draws the run at the pen when it shows there, and moves the pen and the
// line's width past it; the run keeps the font it was measured in.
void TextLine::placeRun(EditGraphics& g, TextSegment& run, const QString& text, double& x, double y,
                        bool showInvisibles)
{
    if (runIsDrawn(g, run, x, y, showInvisibles))
        drawRun(g, run, text, x, y);
    // Added for runs out of view as well, so the total covers the line and not just its visible
    // part.
    width += run.width;
    run.lastFont = g.TextFont();
    run.lastSize = g.TextSize();
    x += run.width;
}

void TextLine::Paint(const GapBuffer& buffer, EditGraphics& g, double x, double y,
                     quint32 defaultColor, bool showInvisibles, bool drawLeadingBlanks)
{
    if (words.empty() && length() > 0)
        ParseLine(buffer, defaultColor);
    width = 0;
    const size_t count = words.size();
    bool seenText = false;
    const quint32 glyphColour = invisibleGlyphColour();
    for (size_t i = 0; i < count && i < words.size(); ++i) {
        TextSegment& run = words[i];
        g.ForeColor = glyphColour;
        if (run.Type != TypeText) {
            // Skipped blanks are neither measured nor placed: the pen stays put, the first word
            // starts at x, and the line's width leaves them out.
            if (!drawLeadingBlanks && !seenText)
                continue;
        } else {
            seenText = true;
            g.ForeColor = highlighted ? run.textColor : defaultColor;
        }
        const QString text = runText(buffer, run, showInvisibles);
        setStyle(g, run);
        measureRun(g, run, text, showInvisibles);
        placeRun(g, run, text, x, y, showInvisibles);
    }
    if (folded) {
        const QImage& trail = EditFieldGlobals::BlockFoldedTrailImage();
        // Taking the ascent from the baseline gives the top of the row, in which the picture is
        // centred: with a text height of 16 and a picture of 10, it sits 4 pixels below that top.
        g.DrawPicture(trail, int(x + 3),
                      int((y - g.TextAscent()) + (g.TextHeight() - trail.height()) / 2.0 + 1));
    }
    // Set only after the loop, since measureRun compares against the old value for each run.
    showInvisible = showInvisibles;
}

// Lays the line out in rows of maxWidth and returns the number of rows, at least 1. Without wrap,
// output stops at the first run that does not fit.
int TextLine::PrinterPaint(const GapBuffer& buffer, EditGraphics& g, double x, double y,
                           int maxWidth, quint32 defaultColor, bool showInvisibles, bool wrap)
{
    const int left = int(x);
    if (words.empty() && length() > 0)
        ParseLine(buffer, defaultColor);
    // Runs are split to fit the paper, so copies are used and the line's own runs keep their cut.
    std::vector<TextSegment> work;
    work.reserve(words.size());
    for (const TextSegment& run : words)
        work.push_back(run.Clone());
    width = 0;
    int rows = 1;
    const quint32 glyphColour = invisibleGlyphColour();
    for (size_t j = 0; j < work.size();) {
        TextSegment& run = work[j];
        g.ForeColor = glyphColour;
        if (run.Type == TypeText)
            g.ForeColor = highlighted ? run.textColor : defaultColor;
        const QString text = runText(buffer, run, showInvisibles);
        setStyle(g, run);
        measureRun(g, run, text, showInvisibles);
        if (left + maxWidth < x + run.width) {
            if (maxWidth < run.width) {
                int i = 1;
                if (run.Type == TypeText) {
                    // Stops at the first length that no longer fits. With 10 pixels a character
                    // and a maxWidth of 35, i ends at 4 and 3 characters are kept.
                    while (i <= run.length() &&
                           g.StringWidth(buffer.getText(offset + run.offset, i)) < maxWidth)
                        ++i;
                } else {
                    i = run.length() + 1;
                }
                const int keep = i - 1;
                if (keep >= 1 && keep < run.length()) {
                    TextSegment rest = run.SplitAtLength(keep);
                    if (wrap)
                        work.insert(work.begin() + j + 1, rest);
                    // The insertion may have moved the elements of work, leaving run dangling.
                    // Going round with the same j takes a new reference and tests the shortened
                    // run against the row again.
                    continue;
                }
                // No split shortens this run: it takes a row of its own, overflowing.
                if (!wrap)
                    return rows;
                if (x > left) {
                    ++rows;
                    y += g.TextHeight();
                    x = left;
                }
            } else if (!wrap) {
                return rows;
            } else {
                // The run fits a full row but not the rest of this one, so it moves down whole: at
                // 80 of 100, a run of 30 starts the next row.
                ++rows;
                y += g.TextHeight();
                x = left;
            }
        }
        if (run.hasBackgroundColor && run.Type != TypeLineEnd) {
            // The fill takes its colour from ForeColor, which must be put back before the text is
            // drawn over it.
            const quint32 saved = g.ForeColor;
            g.ForeColor = run.backgroundColor;
            g.FillRect(qCeil(x), y - g.TextAscent(), qCeil(run.width), g.TextHeight() + 1);
            g.ForeColor = saved;
        }
        placeRun(g, run, text, x, y, showInvisibles);
        ++j;
    }
    showInvisible = showInvisibles;
    return rows;
}
