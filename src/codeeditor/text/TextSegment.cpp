/*
 * Builds, copies and splits the styled runs of a line.
 */
#include "codeeditor/text/TextSegment.h"

// A background colour of 0 counts as having none.
TextSegment::TextSegment(int offset, int length, int type, quint32 textColor,
                         quint32 backgroundColor, bool bold, bool italic, bool underline)
    : DataRange(offset, length), Type(type), textColor(textColor), backgroundColor(backgroundColor),
      hasBackgroundColor(backgroundColor != 0), bold(bold), italic(italic), underline(underline)
{
}

TextSegment TextSegment::Clone() const
{
    // Fields are copied one by one, so a new field must be added here to survive a clone or a
    // split.
    TextSegment copy;
    copy.backgroundColor = backgroundColor;
    copy.bold = bold;
    copy.hasBackgroundColor = hasBackgroundColor;
    copy.italic = italic;
    copy.lastFont = lastFont;
    copy.lastSize = lastSize;
    copy.textColor = textColor;
    copy.Type = Type;
    copy.underline = underline;
    copy.width = width;
    copy.offset = offset;
    copy.setLength(length());
    return copy;
}

TextSegment TextSegment::SplitAtLength(int n)
{
    // Splitting offset 10, length 8 at 3 leaves 10 to 12 here and gives a tail at 13 of length 5.
    // The tail's length is taken before this run is shortened, and both cached widths are dropped.
    TextSegment tail = Clone();
    tail.offset = tail.offset + n;
    tail.setLength(length() - n);
    tail.width = -1;
    setLength(n);
    width = -1;
    return tail;
}
